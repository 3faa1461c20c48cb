/*
 * Checks CalendarDay as a count of days from 1970-01-01, which is day 0, in both directions
 * between text and number. Parse gives an empty optional for text that is no valid date, and Iso
 * must write back exactly what Parse read. A table covers single dates, a long walk covers the
 * calendar's own order, and the last test covers UTC midnight and the display forms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/CalendarDay.h"

namespace {

using Tarnwick::Spindrop::CalendarDay;

TEST(CalendarDay, ReadsDatesAsDaysSince1970AndWritesThemBack) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> number;
    } const cases[] = {
        {"1970-01-01", 0},          {"2000-03-01", 11017},      {"2024-02-29", 19782}, {"2027-01-04", 20822},
        {"9999-12-31", 2932896},    {"2023-02-29", std::nullopt}, {"2100-02-29", std::nullopt},
        {"2027-13-01", std::nullopt}, {"2027-04-31", std::nullopt}, {"2027-00-10", std::nullopt},
        {"1969-12-31", std::nullopt}, {"2027-1-04", std::nullopt},  {"2027-01-04 ", std::nullopt},
        {"2027/01/04", std::nullopt}, {"+027-01-04", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<CalendarDay> day = CalendarDay::Parse(c.text);
        // Stops here on a mismatch, since the checks below dereference both optionals.
        ASSERT_EQ(day.has_value(), c.number.has_value()) << c.text;
        if (!day) continue;
        EXPECT_EQ(day->number, *c.number) << c.text;
        EXPECT_EQ(day->Iso(), c.text);
    }
}

TEST(CalendarDay, EveryDayOfTwoCenturiesSurvivesTheRoundTripAndFollowsTheDayBefore) {
    CalendarDay previous = *CalendarDay::Parse("1970-01-01");
    // 73,000 days reach into 2169, so the walk crosses February 2100, which has no 29th.
    for (std::int32_t n = 1; n < 365 * 200; ++n) {
        CalendarDay day{n};
        std::optional<CalendarDay> back = CalendarDay::Parse(day.Iso());
        ASSERT_TRUE(back) << day.Iso();
        ASSERT_EQ(back->number, n) << day.Iso();
        // The next day of the calendar: the day of the month goes up by one or starts again at 1.
        const bool nextInMonth = day.Day() == previous.Day() + 1 && day.Month() == previous.Month() && day.Year() == previous.Year();
        // December wraps to January: 12 % 12 + 1 = 1.
        const bool firstOfMonth = day.Day() == 1 && (day.Month() == previous.Month() % 12 + 1);
        ASSERT_TRUE(nextInMonth || firstOfMonth) << previous.Iso() << " then " << day.Iso();
        previous = day;
    }
}

TEST(CalendarDay, TheUtcDayChangesAtMidnightAndShowsAsDayMonthYear) {
    // Whole milliseconds of this size are exact in a double, so taking 1 off really lands in the
    // day before.
    const double midnight = 20822.0 * 86'400'000.0;  // 2027-01-04 00:00 UTC
    EXPECT_EQ(CalendarDay::AtUtcMilliseconds(midnight - 1).Iso(), "2027-01-03");
    EXPECT_EQ(CalendarDay::AtUtcMilliseconds(midnight).Iso(), "2027-01-04");
    EXPECT_EQ(CalendarDay::AtUtcMilliseconds(midnight + 86'400'000.0 - 1).Iso(), "2027-01-04");
    EXPECT_EQ(CalendarDay::Parse("2027-01-04")->Display(), "4 JAN 2027");
    EXPECT_EQ(CalendarDay::Parse("2026-12-31")->Display(), "31 DEC 2026");
    EXPECT_EQ(CalendarDay::Parse("2026-12-31")->DayAndMonth(), "31 DEC");
}

}  // namespace
