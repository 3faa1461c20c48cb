#pragma once
// A camera: how the scene is projected onto (a part of) the screen. It looks along the +z axis
// of its scene object (left-handed, y up); perspective or orthographic.
//
// Points on the screen are pixels with y up from the bottom-left; viewport points are the same
// with the camera's viewport rectangle mapped to 0..1. The z of a screen or viewport point is
// the distance in world units in front of the camera (along its forward axis).

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"

namespace engine {

/// A rectangle in fractions of the screen (0..1), origin bottom-left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public ComponentOf<Camera> {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    bool orthographic = false;          ///< false: perspective projection
    float fieldOfView = 60.0f;          ///< perspective: vertical field of view in degrees
    float orthographicSize = 5.0f;      ///< orthographic: half the view height in world units
    float nearClipPlane = 0.3f;         ///< world units in front of the camera
    float farClipPlane = 1000.0f;       ///< world units in front of the camera
    Color backgroundColor{0.11f, 0.13f, 0.18f};  ///< the viewport is cleared to this before drawing
    /// How much the background darkens from the top centre towards the bottom and the corners
    /// (0: one plain colour; 0.5: the corners at half brightness), which gives the view depth.
    float backgroundShade = 0.0f;
    ViewportRect viewport;              ///< the part of the screen drawn into
    int depth = 0;                      ///< cameras draw in ascending depth (later ones on top)
    std::uint32_t cullingMask = 0xffffffffu;  ///< bit n set: objects on layer n are drawn
    bool taggedMain = false;            ///< a candidate for Camera::Main()

    /// The main camera: the first enabled camera on an active object that is tagged main, or
    /// nullptr. Cameras count in the order they were enabled.
    static Camera* Main();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    /// The viewport rectangle in pixels of the current screen.
    PixelRect PixelViewport() const;
    /// Width over height of the pixel viewport.
    float Aspect() const;

    /// World space to the camera's space (x right, y up, z forward; no scale).
    Matrix4 WorldToCameraMatrix() const;
    /// The camera's space to clip space (depth to [-1, 1]).
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The world point at screen point (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// The world point at viewport point (x, y) and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    /// The ray from the near plane through screen point (x, y).
    Ray ScreenPointToRay(Vector2 screen) const;
    /// The ray from the near plane through viewport point (x, y).
    Ray ViewportPointToRay(Vector2 viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void DescribeState(StateWriter& out) const override;

private:
    /// Half the view's width and height at distance `depth` in front of the camera.
    Vector2 HalfExtentsAt(float depth) const;
};

}  // namespace engine
