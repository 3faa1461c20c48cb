#pragma once
// A picture of one level object seen from the front (looking along +z: x to the right, y up):
// the walls' front faces, the gaps between them, and the block of balls a new game starts with.

#include "engine/render/Texture.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"
#include "geometry/LevelObjectGeometry.h"

namespace Tarnwick::Spindrop {

/// The colours of a picture (a transparent background or balls leave a plain outline).
struct PreviewLook {
    engine::Color background{0.10f, 0.12f, 0.16f};
    engine::Color wall{0.91f, 0.89f, 0.84f};
    engine::Color ball{0.94f, 0.35f, 0.31f};
};

/// A `size` × `size` picture, 4 × 4 samples per pixel, framing every wall with a small margin.
engine::Texture DrawLevelPreview(const LevelObjectGeometry& geometry, const GeometrySettings& settings, const BallSettings& balls,
                                 int size, const PreviewLook& look = {});

}  // namespace Tarnwick::Spindrop
