#pragma once
// The designer values the level tool computes with: the geometry settings and the ball values.
//
// `--config FILE` names a JSON object whose top-level keys carry the game controller's field
// names: "wallThickness", "wallLength", "circleLevelSize", "circleInnerSize",
// "circleSmoothness", "squareLevelSize", "triangleLevelSize", "spaceBetweenLevelObjects"
// (numbers), "designAspectRatio" ([width, height]), "startingBalls", "maxNumBalls" (integers)
// and "ballDiameter" (the z scale of the ball template). Other keys are ignored; a key that
// is absent keeps the controller's default (a ball diameter of 0.25).

#include <string>

#include "CommandLine.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop::LevelTool {

struct ToolConfig {
    GeometrySettings geometry;
    BallSettings balls;
};

/// Largest ball count a config may give; larger ones would only make the spawn check crawl.
inline constexpr int kMaxConfigBalls = 10000;

/// Reads `path` into `out` over the defaults. False with `error` naming the file and the key.
bool LoadToolConfig(const std::string& path, ToolConfig& out, std::string& error);

/// Reads the file of `--config`, when given, into `config`; false after printing the problem.
bool LoadConfigOption(const CommandLine& commandLine, ToolConfig& config);

}  // namespace Tarnwick::Spindrop::LevelTool
