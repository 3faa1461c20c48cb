/*
 * Converts points and rays between world, viewport and screen space, and keeps the list of enabled
 * cameras. World points go through WorldToCameraMatrix and are divided by HalfExtentsAt to give
 * viewport points, which PixelViewport stretches to pixels; the opposite direction undoes these
 * steps in reverse order. Nothing is cached, so a change to the transform, the screen size or a
 * public field shows in the next call. OnEnable adds to the list, while OnDisable and the
 * destructor remove from it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

PixelRect ScreenRect() {
    Engine* e = Engine::Current();
    if (!e) return {0, 0, 540, 960};
    const Screen& s = e->GetService<Screen>();
    return {0, 0, static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

}  // namespace

// Does nothing for a camera that is not in the list; without it the list could keep a dangling
// pointer.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end()) EnabledCameras().push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->taggedMain && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return EnabledCameras(); }

PixelRect Camera::PixelViewport() const {
    PixelRect s = ScreenRect();
    return {viewport.x * s.width, viewport.y * s.height, viewport.width * s.width, viewport.height * s.height};
}

float Camera::Aspect() const {
    PixelRect r = PixelViewport();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of rotate-then-move: the negated position has to be turned back as well. An
    // unrotated camera at (0, 0, -10) sees the world origin at z = 10.
    Quaternion inverse = t.Rotation().Inverse();
    return Matrix4::TRS(inverse * -t.Position(), inverse, Vector3::One());
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) return Matrix4::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane);
    return Matrix4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtentsAt(float depth) const {
    // At 60 degrees and depth 10 the half height is 10 * tan(30 degrees) = 5.77, and an aspect of
    // 0.5625 makes the half width 3.25.
    float halfHeight = orthographic ? orthographicSize : depth * std::tan(fieldOfView * kDegToRad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 p = WorldToCameraMatrix().MultiplyPoint3x4(world);
    // Perspective: a point behind the camera divides by its (negative) depth, as the
    // projection does; its screen point is then mirrored, and z tells it apart.
    Vector2 half = HalfExtentsAt(orthographic ? 1.0f : p.z);
    // A perspective point level with the camera has depth 0 and no extent to divide by, so it
    // reports the viewport's centre.
    if (std::fabs(half.y) < 1e-12f) return {0.5f, 0.5f, p.z};
    return {0.5f + 0.5f * p.x / half.x, 0.5f + 0.5f * p.y / half.y, p.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector2 half = HalfExtentsAt(v.z);
    Vector3 local{(v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y, v.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    PixelRect r = PixelViewport();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    PixelRect r = PixelViewport();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Perspective rays fan out from the camera's position, so the near plane must not be at
    // distance 0; orthographic rays run parallel to the forward axis.
    Vector3 direction = orthographic ? GetTransform().Forward() : nearPoint - GetTransform().Position();
    return {nearPoint, direction.Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::DescribeState(StateWriter& out) const {
    out.Field("enabled", Enabled());
    out.Field("orthographic", orthographic);
    if (orthographic)
        out.Field("orthographicSize", orthographicSize);
    else
        out.Field("fieldOfView", fieldOfView);
    out.Field("near", nearClipPlane);
    out.Field("far", farClipPlane);
    out.Field("background", backgroundColor);
    out.Field("backgroundShade", backgroundShade);
    char rect[96];
    // A float printed with %g takes at most 12 characters, so four of them with brackets and
    // commas fit the buffer.
    std::snprintf(rect, sizeof rect, "[%g,%g,%g,%g]", viewport.x, viewport.y, viewport.width, viewport.height);
    out.Key("viewport");
    out.Raw(rect);
    out.Field("depth", depth);
    out.Field("main", taggedMain);
}

}  // namespace engine
