/*
 * Checks a level file in stages, each relying on the one before: it must load, its counts must
 * fit, its shape must be known, and it must yield walls.
 */
#include "geometry/LevelValidation.h"

#include "geometry/MazePockets.h"
#include "geometry/LevelLimits.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

std::string UnusableReason(const LevelData& levelData, const GeometrySettings& settings, const BallSettings& balls) {
    // Comes first because the counts of a file that failed to load mean nothing.
    if (!levelData.IsValid()) return levelData.LoadError();
    return CheckLevelCounts(levelData, settings, balls.ballDiameter);
}

std::vector<std::string> ValidateLevel(const LevelData& levelData, const GeometrySettings& settings, const BallSettings& balls) {
    if (std::string reason = UnusableReason(levelData, settings, balls); !reason.empty()) return {reason};
    const LevelData::Type type = levelData.LevelType();
    // Without this test an unknown shape would build no pieces and be reported as a maze without
    // walls.
    if (type != LevelData::Type::Circle && type != LevelData::Type::Square && type != LevelData::Type::Triangle)
        return {"\"levelType\" " + std::to_string(static_cast<int>(type)) + " is not a shape (0 circle, 1 square, 2 triangle)"};
    const LevelObjectGeometry geometry = BuildLevelObjectGeometry(levelData, settings);
    if (geometry.pieces.empty()) return {"the maze has no walls"};
    std::vector<std::string> problems = CheckLevelObject(geometry, settings, balls);
    // Added to the list rather than returned alone, so one run can report both geometry problems
    // and pockets.
    if (std::string pocket = DescribePockets(levelData); !pocket.empty()) problems.push_back(std::move(pocket));
    return problems;
}

}  // namespace Tarnwick::Spindrop
