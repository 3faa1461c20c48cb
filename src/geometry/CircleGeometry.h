#pragma once
// Walls of a circle level object: R + 2 concentric rings cut into S equal arc sections, and in
// each of the R + 1 bands between neighbouring rings S radial walls at the section boundaries.
// Ring k has radius circleInnerSize + e × k with e = (circleLevelSize - circleInnerSize) / (R + 1).
// Angles are degrees from straight up (+y) increasing towards -x; section j covers the angles
// j × 360/S to (j + 1) × 360/S and boundary k is the ray at k × 360/S. A ring section is
// circleSmoothness straight pieces whose inner and outer faces are chords; a radial wall runs
// from w inside the inner ring's radius to w beyond the outer one, so it overlaps both rings.

#include "engine/base/Math.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// Unit vector at `degrees` from straight up towards -x: (-sin, cos), i.e. (0, 1) turned about z.
engine::Vector2 CircleDirection(float degrees);

/// Pieces in creation order: ring 0; then for k = 1 .. R + 1 ring k followed by the radial walls
/// of band k - 1. All are children of the main level object; outsideColliderSize is
/// circleLevelSize + 1 and activeLevelOffset stays zero.
LevelObjectGeometry BuildCircleLevelObject(const LevelData& levelData, const GeometrySettings& settings);

}  // namespace Tarnwick::Spindrop
