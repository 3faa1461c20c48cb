#include "game/BallSetRules.h"

namespace Tarnwick::Spindrop {

int BallMaterialIndex(int placedBefore, int startingBalls, int groupSize, int materialCount) {
    if (placedBefore <= startingBalls) return 0;
    return ((placedBefore - startingBalls) / groupSize + 1) % materialCount;
}

BallIncrease ApplyBallIncrease(std::int32_t numBallsTotal, std::int32_t numLevelsLeft, std::int32_t numLevelsTillBallIncrease,
                               std::int32_t numBallsToIncrease, std::int32_t maxNumBalls) {
    // The countdown stops at 0: below that it only waits for room under the maximum.
    BallIncrease r{numBallsTotal, numLevelsLeft > 0 ? numLevelsLeft - 1 : 0, 0};
    if (r.numLevelsLeftTillBallIncrease <= 0 && r.numBallsTotal <= maxNumBalls) {
        r.numLevelsLeftTillBallIncrease = numLevelsTillBallIncrease;
        // 64-bit sum: a huge designer value must not overflow into a negative total.
        std::int64_t sum = static_cast<std::int64_t>(r.numBallsTotal) + numBallsToIncrease;
        r.extra = sum > maxNumBalls ? maxNumBalls - r.numBallsTotal : numBallsToIncrease;
        r.numBallsTotal += r.extra;
    }
    return r;
}

}  // namespace Tarnwick::Spindrop
