#pragma once
// How large a turning maze may be drawn: the scale at which the circle its walls sweep stays
// inside a screen area, for the camera that shows it.

#include "engine/base/Math.h"
#include "engine/platform/Screen.h"

namespace engine {
class Camera;
}

namespace Tarnwick::Spindrop {

/// The largest scale s for which the circle of radius s × `radius` (units) around `centre`, in
/// the world XY plane, projects inside `area` (pixels, y up) through `camera`; 0 when even the
/// centre lies outside it or behind the camera.
float ScaleToFitCircle(const engine::Camera& camera, const engine::Vector3& centre, float radius, const engine::PixelRect& area);

}  // namespace Tarnwick::Spindrop
