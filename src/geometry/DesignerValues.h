#pragma once
// Designer values read from a JSON object by the game controller's field names: the geometry
// settings ("wallThickness", "wallLength", "circleLevelSize", "circleInnerSize",
// "circleSmoothness", "squareLevelSize", "triangleLevelSize", "spaceBetweenLevelObjects" as
// numbers, "designAspectRatio" as [width, height]) and the ball values ("startingBalls" and
// "maxNumBalls" as whole numbers, "ballDiameter", the z scale of the ball template). Keys that
// are absent keep the values already held; other keys are left to the caller.
//
// Every value has a range outside which the game cannot be played (a maze that vanishes, an
// invisible ball, a level that never ends, a build that never finishes), and the values must
// agree with each other: a ball and a wall fit between the innermost ring and the rim of a
// circle and across half a square or triangle, and a level size is at most kMaxLevelSizeInBalls
// ball diameters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop {

/// Largest ball count accepted; larger ones would only make the spawn check crawl.
inline constexpr int kMaxDesignerBalls = 10000;
/// Largest level size (radius or half side) in ball diameters: a ball then spans at least a
/// hundredth of the maze, about ten pixels on a phone, and the counts of a level stay small.
inline constexpr float kMaxLevelSizeInBalls = 50;

/// Reads the keys present in `object` over `geometry` and `balls`. False with `error` naming
/// the first key that is not of its kind or outside its range, with the range (then nothing is
/// changed).
bool ReadDesignerValues(const engine::JsonNode& object, GeometrySettings& geometry, BallSettings& balls, std::string& error);

/// Every key of the game controller's designer values, those read here and those only the game
/// reads ("rotationMultiplier", "dragDeadZone", "numLevelsBetweenAds", "numLevelsTillBallIncrease", "numBallsToIncrease").
const std::vector<std::string_view>& DesignerKeys();
/// The keys of `object` that are not designer keys (a misspelt key), in document order.
std::vector<std::string> UnknownDesignerKeys(const engine::JsonNode& object);

}  // namespace Tarnwick::Spindrop
