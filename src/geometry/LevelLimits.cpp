/*
 * Caps a level's counts by dividing the available length by one passage, a ball plus a full wall.
 * ComputeLevelLimits does this for each shape, and CheckLevelCounts compares the level's own
 * counts with the result, reporting the first excess. Only arithmetic on counts is involved, so it
 * costs the same for huge levels.
 */
#include "geometry/LevelLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarnwick::Spindrop {

namespace {

/// How many times `need` fits into `room`, with a little slack for values that fit exactly.
int Fits(double room, double need) {
    // A need of zero or less, or NaN, sets no limit and avoids the division.
    if (!(need > 0)) return std::numeric_limits<int>::max();
    const double n = std::floor(room / need * (1 + 1e-6));
    // Clamping while still a double keeps a huge quotient from overflowing the int.
    return static_cast<int>(std::clamp(n, 0.0, static_cast<double>(LevelData::kMaxCount)));
}

std::string TooMany(const std::string& what, long long value, int limit, const std::string& why) {
    return what + " is " + std::to_string(value) + "; at most " + std::to_string(limit) + " fit, or " + why +
           " is narrower than a ball and a wall";
}

}  // namespace

LevelLimits ComputeLevelLimits(const GeometrySettings& s, float ballDiameter) {
    const double passage = static_cast<double>(ballDiameter) + 2.0 * s.wallThickness;  // a wall is 2 * wallThickness thick
    constexpr double kTwoPi = 6.283185307179586;
    return {
        std::max(Fits(static_cast<double>(s.circleLevelSize) - s.circleInnerSize, passage) - 1, 0),
        Fits(kTwoPi * s.circleLevelSize, passage),
        Fits(2.0 * s.squareLevelSize, passage),
        Fits(2.0 * s.triangleLevelSize, passage),
    };
}

std::string CheckLevelCounts(const LevelData& levelData, const GeometrySettings& settings, float ballDiameter) {
    const LevelLimits limits = ComputeLevelLimits(settings, ballDiameter);
    switch (levelData.LevelType()) {
        case LevelData::Type::Circle:
            if (levelData.NumInnerRings() > limits.circleRings)
                return TooMany("\"numInnerRings\"", levelData.NumInnerRings(), limits.circleRings, "the band between two rings");
            if (levelData.NumStraightWalls() > limits.circleSections)
                return TooMany("\"numStraightWalls\"", levelData.NumStraightWalls(), limits.circleSections, "a section of the rim");
            return {};
        case LevelData::Type::Square: {
            // Widening before the sum keeps large counts from overflowing int. With a limit of 13,
            // a middle of 3 and an outer size of 5 just fit.
            const long long cells = static_cast<long long>(levelData.GridMiddleSize()) + 2LL * levelData.GridOuterSize();
            if (cells > limits.squareCells)
                return TooMany("\"gridMiddleSize\" + 2 * \"gridOuterSize\"", cells, limits.squareCells, "a cell");
            return {};
        }
        case LevelData::Type::Triangle: {
            const long long rows = static_cast<long long>(levelData.InnerTriangleSize()) + 3LL * levelData.NumOuterTriangles();
            if (rows > limits.triangleRows)
                return TooMany("\"innerTriangleSize\" + 3 * \"numOuterTriangles\"", rows, limits.triangleRows, "a small triangle's side");
            return {};
        }
    }
    return {};
}

}  // namespace Tarnwick::Spindrop
