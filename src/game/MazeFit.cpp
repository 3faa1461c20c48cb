#include "game/MazeFit.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace Tarnwick::Spindrop {

namespace {

bool Inside(const engine::Camera& camera, const engine::Vector3& world, const engine::PixelRect& area) {
    engine::Vector3 s = camera.WorldToScreenPoint(world);
    return s.z > camera.nearClipPlane && s.x >= area.x && s.x <= area.x + area.width && s.y >= area.y &&
           s.y <= area.y + area.height;
}

bool CircleInside(const engine::Camera& camera, const engine::Vector3& centre, float radius, const engine::PixelRect& area) {
    // Dense enough that the circle between two samples bulges out by under a thousandth.
    constexpr int kSamples = 72;
    for (int i = 0; i < kSamples; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / kSamples;
        if (!Inside(camera, centre + engine::Vector3{radius * std::cos(a), radius * std::sin(a), 0}, area)) return false;
    }
    return true;
}

}  // namespace

float ScaleToFitCircle(const engine::Camera& camera, const engine::Vector3& centre, float radius, const engine::PixelRect& area) {
    if (radius <= 0 || !Inside(camera, centre, area)) return 0;
    // A circle that fits stays fitting when it shrinks about a point inside: bisect on the scale.
    float fits = 0, fails = 1;
    while (CircleInside(camera, centre, fails * radius, area)) {
        fits = fails;
        fails *= 2;
        if (fails > 1e6f) return fits;
    }
    for (int i = 0; i < 24; ++i) {
        float mid = 0.5f * (fits + fails);
        (CircleInside(camera, centre, mid * radius, area) ? fits : fails) = mid;
    }
    return fits;
}

}  // namespace Tarnwick::Spindrop
