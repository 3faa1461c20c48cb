/*
 * Picks the level size belonging to a shape; the return after the switch covers values outside the
 * three enumerators.
 */
#include "geometry/GeometrySettings.h"

namespace Tarnwick::Spindrop {

float GeometrySettings::LevelSize(LevelData::Type type) const {
    switch (type) {
        case LevelData::Type::Circle: return circleLevelSize;
        case LevelData::Type::Square: return squareLevelSize;
        case LevelData::Type::Triangle: return triangleLevelSize;
    }
    return 0;
}

}  // namespace Tarnwick::Spindrop
