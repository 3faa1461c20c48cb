#pragma once
// What the UI needs from a camera: the mapping between world points and screen pixels. A
// camera component implements it; a canvas in camera mode and the screen-to-local conversions
// of UI rectangles take it (nullptr stands for a canvas drawn straight over the screen).

#include "engine/Math.h"

namespace engine {

class CameraProjection {
public:
    virtual ~CameraProjection() = default;
    /// World point to screen pixels (y up from the bottom-left); z is the depth in front of
    /// the camera in world units (negative behind it).
    virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
    /// The ray from the camera through a screen point in pixels (y up from the bottom-left).
    virtual Ray ScreenPointToRay(Vector2 screen) const = 0;
};

}  // namespace engine
