/*
 * Checks how DailyStreak counts completed days, forgives a single missed day and shows the count
 * on a given day. Complete takes the days in the order they were played and changes the stored
 * streak and last day. Current works out what to show for a day, so a broken run reads 0 while the
 * stored count waits for the next Complete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/DailyStreak.h"

namespace {

using Tarnwick::Spindrop::CalendarDay;
using Tarnwick::Spindrop::DailyStreak;

TEST(DailyStreak, CountsDaysInARowForgivingOneMissedDayInAnySeven) {
    struct Case {
        const char* name;
        // Forgiven days need seven days between them. With 101 and 107 missed they are six apart
        // and the run restarts at 1. With 101 and 108 missed they are seven apart and all 8
        // completed days count.
        std::vector<std::int32_t> completedDays;  // in the order the player completed them
        std::int32_t streak;
    } const cases[] = {
        {"first daily", {100}, 1},
        {"three days in a row", {100, 101, 102}, 3},
        {"one missed day is forgiven", {100, 101, 103, 104}, 4},
        {"two missed days in a row start again", {100, 101, 104}, 1},
        {"a second missed day six days after the first starts again", {100, 102, 103, 104, 105, 106, 108}, 1},
        {"a second missed day seven days after the first is forgiven", {100, 102, 103, 104, 105, 106, 107, 109}, 8},
        {"two gaps close together: the second starts again", {100, 102, 104, 105}, 2},
        {"a new run forgives again", {100, 102, 104, 106}, 2},
        {"the same day twice counts once", {100, 101, 101}, 2},
        {"a clock set back does not raise it", {100, 101, 99, 100, 98}, 2},
        {"after a clock set back, the next real day goes on", {100, 101, 99, 102}, 3},
        {"a clock set back past a missed day forgives nothing", {100, 102, 101, 103}, 3},
    };
    for (const Case& c : cases) {
        DailyStreak streak;
        for (std::int32_t day : c.completedDays) streak.Complete(CalendarDay{day});
        EXPECT_EQ(streak.streak, c.streak) << c.name;
        // Asked on the last completed day itself, Current has to give the stored count.
        EXPECT_EQ(streak.Current(*streak.lastCompleted), c.streak) << c.name;
    }
}

TEST(DailyStreak, ShowsZeroOnceTheStreakCanNoLongerGoOn) {
    DailyStreak fresh;
    EXPECT_EQ(fresh.Current(CalendarDay{100}), 0);

    DailyStreak streak;
    for (std::int32_t day : {100, 101, 102}) streak.Complete(CalendarDay{day});
    EXPECT_EQ(streak.Current(CalendarDay{103}), 3) << "today not yet played";
    EXPECT_EQ(streak.Current(CalendarDay{104}), 3) << "yesterday missed: forgiven if today is played";
    EXPECT_EQ(streak.Current(CalendarDay{105}), 0) << "two days missed";
    EXPECT_EQ(streak.Current(CalendarDay{90}), 3) << "a clock set back shows the streak as it was";

    DailyStreak justForgiven;
    // Day 101 is forgiven here, so missing 104, three days later, ends the run.
    for (std::int32_t day : {100, 102, 103}) justForgiven.Complete(CalendarDay{day});
    EXPECT_EQ(justForgiven.Current(CalendarDay{105}), 0) << "a second missed day within seven days";
    // Complete returns true although the run starts over: the day counts as the first of a new
    // streak.
    EXPECT_EQ(justForgiven.Complete(CalendarDay{105}), true);
    EXPECT_EQ(justForgiven.streak, 1);
}

}  // namespace
