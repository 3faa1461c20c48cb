#pragma once
// Designer values read from a JSON object by the game controller's field names: the geometry
// settings ("wallThickness", "wallLength", "circleLevelSize", "circleInnerSize",
// "circleSmoothness", "squareLevelSize", "triangleLevelSize", "spaceBetweenLevelObjects" as
// numbers, "designAspectRatio" as [width, height]) and the ball values ("startingBalls" and
// "maxNumBalls" as whole numbers, "ballDiameter", the z scale of the ball template). Keys that
// are absent keep the values already held; other keys are ignored.

#include <string>

#include "engine/io/Json.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop {

/// Largest ball count accepted; larger ones would only make the spawn check crawl.
inline constexpr int kMaxDesignerBalls = 10000;

/// Reads the keys present in `object` over `geometry` and `balls`. False with `error` naming
/// the first key that is not of its kind (then nothing is changed).
bool ReadDesignerValues(const engine::JsonNode& object, GeometrySettings& geometry, BallSettings& balls, std::string& error);

}  // namespace Tarnwick::Spindrop
