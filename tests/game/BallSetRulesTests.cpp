/*
 * Checks two pure rules on whole numbers: which material index a ball gets, and how the ball total
 * grows as a countdown of levels runs out. The caller feeds the returned total and countdown into
 * the next call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/BallSetRules.h"

namespace Tarnwick::Spindrop {
namespace {

// Up to k = 15 the index is 0; beyond that it is k / 15, wrapping at 3: 44 gives 2 and 45 gives 0
// again.
TEST(BallMaterialIndex, ColourGroupsAfterTheStartingBalls) {
    struct Case { int k; int expected; };
    const std::vector<Case> cases = {{0, 0}, {15, 0}, {16, 1}, {29, 1}, {30, 2}, {44, 2}, {45, 0}};
    for (const auto& c : cases) EXPECT_EQ(BallMaterialIndex(c.k, 15, 15, 3), c.expected) << "k=" << c.k;
}

TEST(ApplyBallIncrease, EveryTenthLevelAddsBallsUpToTheMaximum) {
    std::int32_t total = 15, left = 10;
    std::vector<std::int32_t> totals;
    for (int level = 1; level <= 100; ++level) {
        BallIncrease r = ApplyBallIncrease(total, left, 10, 15, 100);
        if (level % 10 != 0) {
            EXPECT_EQ(r.extra, 0) << "level " << level;
        }
        total = r.numBallsTotal;
        left = r.numLevelsLeftTillBallIncrease;
        if (level % 10 == 0) totals.push_back(total);
    }
    // The sixth step would reach 90 + 15 = 105 and is cut to 100.
    EXPECT_EQ(totals, (std::vector<std::int32_t>{30, 45, 60, 75, 90, 100, 100, 100, 100, 100}));
    EXPECT_EQ(left, 10);  // the countdown restarts even when nothing more is added
}

// A total above the maximum is left as it is, not lowered. From 140, adding 15 is cut to 150 and
// restarts the countdown.
TEST(ApplyBallIncrease, AboveTheMaximumOrAtTheFloorTheCountdownWaitsAtZero) {
    struct Case {
        std::int32_t total, left, expectedTotal, expectedLeft;
    };
    const std::vector<Case> cases = {
        {160, 0, 160, 0},                                    // over the maximum: nothing added, nothing reset
        {160, std::numeric_limits<std::int32_t>::min(), 160, 0},  // no wrap below the floor
        {140, std::numeric_limits<std::int32_t>::min(), 150, 10},
    };
    for (const Case& c : cases) {
        BallIncrease r = ApplyBallIncrease(c.total, c.left, 10, 15, 150);
        EXPECT_EQ(r.numBallsTotal, c.expectedTotal) << c.total << "/" << c.left;
        EXPECT_EQ(r.numLevelsLeftTillBallIncrease, c.expectedLeft) << c.total << "/" << c.left;
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
