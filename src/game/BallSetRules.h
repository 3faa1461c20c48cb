#pragma once
// The arithmetic of the ball set, kept apart from the scene so it can be checked on its own:
// which colour each ball takes and how the ball count grows (where a fresh block of balls goes is
// geometry/SpawnLayout.h).

#include <cstdint>

namespace Tarnwick::Spindrop {

/// Material index of the ball placed after `placedBefore` others in one spawn: 0 up to and
/// including `startingBalls`, then one colour per group of `groupSize` balls, cycling through
/// `materialCount` materials. `groupSize` and `materialCount` must be at least 1.
int BallMaterialIndex(int placedBefore, int startingBalls, int groupSize, int materialCount);

/// The periodic ball increase at the end of a level.
struct BallIncrease {
    std::int32_t numBallsTotal;
    std::int32_t numLevelsLeftTillBallIncrease;
    std::int32_t extra;  ///< balls added at this completion (0 when none)
};
/// Counts down one completed level and, when the countdown has run out and the total has not
/// passed `maxNumBalls`, adds up to `numBallsToIncrease` balls without exceeding the maximum.
BallIncrease ApplyBallIncrease(std::int32_t numBallsTotal, std::int32_t numLevelsLeftTillBallIncrease,
                               std::int32_t numLevelsTillBallIncrease, std::int32_t numBallsToIncrease,
                               std::int32_t maxNumBalls);

}  // namespace Tarnwick::Spindrop
