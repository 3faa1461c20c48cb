/*
 * Complete moves the streak on and Current only reads it, both from the day difference to
 * lastCompleted and the same CanForgive test.
 */
#include "game/DailyStreak.h"

namespace Tarnwick::Spindrop {

bool DailyStreak::CanForgive(CalendarDay missed) const { return !lastForgiven || missed - *lastForgiven >= kForgivenEvery; }

bool DailyStreak::Complete(CalendarDay day) {
    if (lastCompleted && day <= *lastCompleted) return false;
    const std::int32_t gap = lastCompleted ? day - *lastCompleted : 0;
    if (gap == 1) {
        streak += 1;
    } else if (gap == 2 && CanForgive(*lastCompleted + 1)) {
        // Last completed day 10, now day 12: day 11 is forgiven, and the next can be day 18 at the
        // earliest.
        streak += 1;
        lastForgiven = *lastCompleted + 1;
    } else {
        streak = 1;
        lastForgiven.reset();
    }
    lastCompleted = day;
    return true;
}

std::int32_t DailyStreak::Current(CalendarDay today) const {
    if (!lastCompleted) return 0;
    const std::int32_t since = today - *lastCompleted;
    // Yesterday's streak still stands, as today's daily can yet be played.
    if (since <= 1) return streak;
    if (since == 2 && CanForgive(*lastCompleted + 1)) return streak;
    return 0;
}

}  // namespace Tarnwick::Spindrop
