#pragma once
// The designer values the level tool computes with: the geometry settings and the ball values.
//
// `--config FILE` names a JSON object whose top-level keys carry the game controller's field
// names (geometry/DesignerValues.h lists them). Absent keys keep the controller's defaults, and
// a ball diameter of 0.25.

#include <string>
#include <vector>

#include "CommandLine.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop::LevelTool {

struct ToolConfig {
    GeometrySettings geometry;
    BallSettings balls;
};

/// Reads `path` into `out` over the defaults. False with `error` naming the file and the key;
/// keys that are not designer values (a misspelling) add a line to `warnings`.
bool LoadToolConfig(const std::string& path, ToolConfig& out, std::string& error, std::vector<std::string>* warnings = nullptr);

/// Reads the file of `--config` into `config`, or without it the game's config (assets/game.json)
/// where there is one; false after printing the problem.
bool LoadConfigOption(const CommandLine& commandLine, ToolConfig& config);

}  // namespace Tarnwick::Spindrop::LevelTool
