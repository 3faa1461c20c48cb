#pragma once
// Operations added to 2D vectors.

#include "engine/base/Math.h"

namespace Tarnwick::Vector2Extension {

/// `v` turned counter-clockwise (y up) by `degrees`.
engine::Vector2 Rotate(engine::Vector2 v, float degrees);

}  // namespace Tarnwick::Vector2Extension
