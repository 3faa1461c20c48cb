/*
 * Checks a level in stages, each relying on the one before: load errors, counts, shape, then the
 * built geometry. The early stages return a single reason, and only the final CheckLevelObject can
 * report several.
 */
#include "LevelValidation.h"

#include "geometry/LevelLimits.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop::LevelTool {

std::string UnusableReason(const LevelData& levelData, const ToolConfig& config) {
    if (!levelData.IsValid()) return levelData.LoadError();
    return CheckLevelCounts(levelData, config.geometry, config.balls.ballDiameter);
}

std::vector<std::string> ValidateLevel(const LevelData& levelData, const ToolConfig& config) {
    if (std::string reason = UnusableReason(levelData, config); !reason.empty()) return {reason};
    const LevelData::Type type = levelData.LevelType();
    // The type is a number from the file cast to the enum, so it can hold a value that names no
    // shape; it is tested before geometry is built.
    if (type != LevelData::Type::Circle && type != LevelData::Type::Square && type != LevelData::Type::Triangle)
        return {"\"levelType\" " + std::to_string(static_cast<int>(type)) + " is not a shape (0 circle, 1 square, 2 triangle)"};
    const LevelObjectGeometry geometry = BuildLevelObjectGeometry(levelData, config.geometry);
    if (geometry.pieces.empty()) return {"the maze has no walls"};
    return CheckLevelObject(geometry, config.geometry, config.balls);
}

}  // namespace Tarnwick::Spindrop::LevelTool
