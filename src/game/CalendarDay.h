#pragma once
// A day of the calendar (UTC), counted from 1970-01-01 = day 0: what the daily maze and its
// streak are keyed on. Everyone's copy of the game agrees on the day at the same instant, so the
// same date gives everyone the same stack.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tarnwick::Spindrop {

struct CalendarDay {
    std::int32_t number = 0;  ///< days since 1970-01-01

    /// The day of `year`-`month`-`day` (proleptic Gregorian); none when that date does not exist
    /// or lies outside the years 1970 to 9999.
    static std::optional<CalendarDay> FromDate(int year, int month, int day);
    /// "YYYY-MM-DD", exactly; none for anything else or a date that does not exist.
    static std::optional<CalendarDay> Parse(std::string_view text);
    /// The UTC day at `millisecondsSinceEpoch`.
    static CalendarDay AtUtcMilliseconds(double millisecondsSinceEpoch);
    /// Today, by the system's UTC clock.
    static CalendarDay Today();

    int Year() const;
    int Month() const;  ///< 1 to 12
    int Day() const;    ///< 1 to 31
    /// "YYYY-MM-DD".
    std::string Iso() const;
    /// The date as the home page shows it: "4 JAN 2027".
    std::string Display() const;
    /// The day and month alone: "4 JAN".
    std::string DayAndMonth() const;

    CalendarDay operator+(std::int32_t days) const { return {number + days}; }
    std::int32_t operator-(const CalendarDay& other) const { return number - other.number; }
    auto operator<=>(const CalendarDay&) const = default;
};

}  // namespace Tarnwick::Spindrop
