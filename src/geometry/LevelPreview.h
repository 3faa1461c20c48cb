#pragma once
// A picture of one level object seen from the front (looking along +z: x to the right, y up):
// the walls' front faces, the gaps between them, and the block of balls a new game starts with.

#include "engine/render/Texture.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

/// A `size` × `size` picture, 4 × 4 samples per pixel, framing every wall with a small margin.
engine::Texture DrawLevelPreview(const LevelObjectGeometry& geometry, const GeometrySettings& settings, const BallSettings& balls,
                                 int size);

}  // namespace Tarnwick::Spindrop
