#pragma once
// Whether a level object can be played with the given designer values: the spawn block fits
// for every ball count, a ball can roll from the spawn region to the outside, and the channels
// are not of a width where balls jam.
//
// The first two checks work on the wall pieces themselves (their outlines in the main level object's
// space, WallOutline.h), so they hold whatever the shape and however the walls were made. The
// way out is searched on a RollingGrid (RollingGrid.h), whose cells are a tenth of a ball wide
// and open only where a whole ball fits: an opening counts as passable only when it is wider
// than a ball by a seventh to a quarter of the ball's diameter, depending on how it lies on the
// grid; the check never calls a level solvable that is not.

#include <string>
#include <vector>

#include "geometry/GeometrySettings.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

/// Channels whose clear width, in ball diameters, lies in [kSingleFileChannel, kWideChannel)
/// let balls wedge across them (see CheckLevelObject).
inline constexpr float kSingleFileChannel = 1.7f;
inline constexpr float kWideChannel = 3.0f;

/// The ball values of the game controller that decide whether a level object is playable.
struct BallSettings {
    float ballDiameter = 0.25f;  ///< diameter of a ball, the z scale of the ball template (units)
    int startingBalls = 15;      ///< balls per level object in a new game
    int maxNumBalls = 150;       ///< upper bound of the ball count
};

/// The problems that keep the level object from being played, one line each; empty when the
/// spawn block fits for every ball count from 1 to max(startingBalls, maxNumBalls), a ball
/// can roll from the centre of the spawn region to beyond every wall, and the channels the
/// balls run along are not of a width where balls wedge across them.
std::vector<std::string> CheckLevelObject(const LevelObjectGeometry& geometry, const GeometrySettings& settings,
                                          const BallSettings& balls);

}  // namespace Tarnwick::Spindrop
