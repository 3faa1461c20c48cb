#pragma once
// Everything that keeps one level file from being played: format errors, an unknown shape, a
// maze without walls, a spawn block that meets a wall, no way out for a ball, a pocket that
// turning does not empty (MazePockets.h).

#include <string>
#include <vector>

#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// Why `levelData` cannot even be built with these designer values (a format error, counts
/// beyond what its shape can hold); "" when it can.
std::string UnusableReason(const LevelData& levelData, const GeometrySettings& settings, const BallSettings& balls);
/// The problems of `levelData` with these designer values, one line each; empty when it is playable.
std::vector<std::string> ValidateLevel(const LevelData& levelData, const GeometrySettings& settings, const BallSettings& balls);

}  // namespace Tarnwick::Spindrop
