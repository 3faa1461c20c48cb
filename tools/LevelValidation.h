#pragma once
// Everything that keeps one level file from being played: format errors, an unknown shape, a
// maze without walls, a spawn block that meets a wall, no way out for a ball.

#include <string>
#include <vector>

#include "ToolConfig.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop::LevelTool {

/// Why `levelData` cannot even be built with the values of `config` (a format error, counts
/// beyond what its shape can hold); "" when it can.
std::string UnusableReason(const LevelData& levelData, const ToolConfig& config);
/// The problems of `levelData` with the values of `config`, one line each; empty when it is playable.
std::vector<std::string> ValidateLevel(const LevelData& levelData, const ToolConfig& config);

}  // namespace Tarnwick::Spindrop::LevelTool
