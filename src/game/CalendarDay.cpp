/*
 * Converts between a day number and a calendar date, with the day number as the one stored value.
 * Parse checks the text's form and hands its numbers to FromDate, which checks that the date
 * exists before DaysFromCivil turns it into a count. The getters and the text forms go the other
 * way through CivilFromDays and work the date out anew at each call.
 */
#include "game/CalendarDay.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/Utilities.h"

namespace Tarnwick::Spindrop {

namespace {

struct Civil {
    int year, month, day;
};

// Days from 1970-01-01 to a civil date and back, by the era arithmetic of the Gregorian
// calendar's 400-year cycle (exact for every date, no tables).
std::int32_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and the
    // leap day falls at the year's end.
    y -= m <= 2 ? 1 : 0;
    // Integer division rounds towards zero; taking off 399 first makes it round down for negative
    // years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Days before the month, counted from March: April is month 1 and gives (153 + 2) / 5 = 31.
    const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and the day of the era 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

Civil CivilFromDays(std::int32_t z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365, so that the last day of an era, 146096,
    // still gives year 399 and not 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    const int d = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {yearOfEra + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[static_cast<size_t>(month - 1)];
}

}  // namespace

std::optional<CalendarDay> CalendarDay::FromDate(int year, int month, int day) {
    // The month is tested before DaysInMonth runs, which uses it as an array index.
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return CalendarDay{DaysFromCivil(year, month, day)};
}

std::optional<CalendarDay> CalendarDay::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 at the first character that is not a digit, so signs and spaces are refused.
    auto number = [&](size_t from, size_t length) {
        int value = 0;
        for (size_t i = from; i < from + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    return FromDate(year, month, day);
}

CalendarDay CalendarDay::AtUtcMilliseconds(double millisecondsSinceEpoch) {
    // Rounds down, not towards zero: one millisecond before the epoch is day -1, not day 0.
    return CalendarDay{static_cast<std::int32_t>(std::floor(millisecondsSinceEpoch / 86'400'000.0))};
}

CalendarDay CalendarDay::Today() { return AtUtcMilliseconds(Utilities::SystemTimeInMilliseconds()); }

int CalendarDay::Year() const { return CivilFromDays(number).year; }
int CalendarDay::Month() const { return CivilFromDays(number).month; }
int CalendarDay::Day() const { return CivilFromDays(number).day; }

std::string CalendarDay::Iso() const {
    const Civil c = CivilFromDays(number);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string CalendarDay::DayAndMonth() const {
    static constexpr std::array<const char*, 12> kMonths{"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const Civil c = CivilFromDays(number);
    return std::to_string(c.day) + " " + kMonths[static_cast<size_t>(c.month - 1)];
}

std::string CalendarDay::Display() const { return DayAndMonth() + " " + std::to_string(Year()); }

}  // namespace Tarnwick::Spindrop
