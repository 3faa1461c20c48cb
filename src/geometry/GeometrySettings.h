#pragma once
// The designer values of the game controller that shape the level objects, with the values a
// new controller holds. The shape builders, the level assembly and the level tool read them.

#include "engine/base/Math.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

struct GeometrySettings {
    engine::Vector2 designAspectRatio{9, 16};  ///< screen width : height the level sizes were designed for
    float spaceBetweenLevelObjects = 15;       ///< vertical distance between neighbouring level objects (units)
    float wallThickness = 0.25f;               ///< half the thickness of a wall across its run (units)
    float wallLength = 0.35f;                  ///< half the depth of the maze slab along local z (units)
    float circleLevelSize = 6;                 ///< radius of a circle level object's outer rim (units)
    float circleInnerSize = 1;                 ///< radius of a circle level object's innermost ring (units)
    float circleSmoothness = 10;               ///< straight pieces per ring arc section (may be fractional)
    float squareLevelSize = 5;                 ///< half the side of a square level object (units)
    float triangleLevelSize = 5;               ///< half the side of a triangle level object (units)

    /// The level size of a shape: its circle, square or triangle size, 0 for any other type.
    float LevelSize(LevelData::Type type) const;
};

}  // namespace Tarnwick::Spindrop
