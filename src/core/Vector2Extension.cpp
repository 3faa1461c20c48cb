/*
 * Rotates by converting degrees to radians and applying the rotation matrix: (1, 0) by 90 gives
 * about (0, 1).
 */
#include "core/Vector2Extension.h"

#include <cmath>

namespace Tarnwick::Vector2Extension {

engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    float r = degrees * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Tarnwick::Vector2Extension
