#pragma once
// How many rings, sections, cells and rows a level object can have with the given designer
// values. Beyond these a ring or a cell is narrower than a ball plus a wall, so no ball could
// pass it; refusing such a file before its maze is built keeps a small file from costing
// seconds and hundreds of MB.

#include <string>

#include "geometry/GeometrySettings.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// The largest counts of each shape for these designer values.
struct LevelLimits {
    int circleRings;     ///< numInnerRings: the band between two rings holds a ball
    int circleSections;  ///< numStraightWalls: a section of the outer rim holds a ball
    int squareCells;     ///< gridMiddleSize + 2 * gridOuterSize: a cell holds a ball
    int triangleRows;    ///< innerTriangleSize + 3 * numOuterTriangles: a side of a small triangle holds a ball
};

/// The limits for `settings` and balls of `ballDiameter` units.
LevelLimits ComputeLevelLimits(const GeometrySettings& settings, float ballDiameter);

/// "" when the counts of the valid `levelData` are within the limits; otherwise the reason,
/// naming the count, its value and its limit.
std::string CheckLevelCounts(const LevelData& levelData, const GeometrySettings& settings, float ballDiameter);

}  // namespace Tarnwick::Spindrop
