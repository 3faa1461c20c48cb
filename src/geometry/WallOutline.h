#pragma once
// The footprint of a wall piece in the maze's plane: its back quad c1..c4 in the main level
// object's XY plane (the front quad lies straight in front of it), with its bounds. Whether a
// ball fits somewhere is a question of distances to these outlines.

#include <vector>

#include "engine/base/Math.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

/// The XY outline of one wall piece in the main level object's space (units).
struct WallOutline {
    engine::Vector2 corners[4];  ///< c1..c4 with the parent's offset applied
    engine::Vector2 lo, hi;      ///< bounds of the corners
};

/// The outlines of every wall piece of `geometry`, in creation order.
std::vector<WallOutline> WallOutlines(const LevelObjectGeometry& geometry);

/// Distance from `point` to the convex `outline` (units; 0 inside), whichever way it winds.
float DistanceToOutline(engine::Vector2 point, const WallOutline& outline);

}  // namespace Tarnwick::Spindrop
