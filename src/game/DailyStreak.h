#pragma once
// The daily streak: how many days in a row the player has completed the daily maze. One missed
// day is forgiven as long as no other missed day was forgiven in the seven days before it (so a
// window of seven days holds at most one); two missed days in a row, or a second one too soon,
// start the streak again. A completion for a day that is not after the last one counted (the
// same day again, or a clock set back) changes nothing, so setting the clock back cannot raise
// the streak.

#include <cstdint>
#include <optional>

#include "game/CalendarDay.h"

namespace Tarnwick::Spindrop {

struct DailyStreak {
    /// Days between two forgiven missed days, at the least.
    static constexpr std::int32_t kForgivenEvery = 7;

    std::int32_t streak = 0;                  ///< completed days in the current run
    std::optional<CalendarDay> lastCompleted; ///< the last day counted
    std::optional<CalendarDay> lastForgiven;  ///< the missed day last forgiven in the current run

    /// Counts the completion of `day`'s daily; false (nothing changed) when `day` is not after
    /// the last day counted.
    bool Complete(CalendarDay day);
    /// The streak as the player sees it on `today`: 0 once it can no longer be continued.
    std::int32_t Current(CalendarDay today) const;

    bool operator==(const DailyStreak&) const = default;

private:
    bool CanForgive(CalendarDay missed) const;
};

}  // namespace Tarnwick::Spindrop
