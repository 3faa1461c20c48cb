/*
 * Flattens wall pieces into four-cornered outlines and measures how far a point lies from one of
 * them. WallOutlines shifts the corners by the parent's offset, so pieces from different
 * containers can be compared directly. DistanceToOutline takes one such outline and relies on its
 * corners following each other around a convex shape.
 */
#include "geometry/WallOutline.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vector2 q, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    // An edge whose ends coincide would divide by zero; t = 0 measures to its one point instead.
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (q - (a + ab * t)).Length();
}

}  // namespace

std::vector<WallOutline> WallOutlines(const LevelObjectGeometry& geometry) {
    std::vector<WallOutline> out;
    out.reserve(geometry.pieces.size());
    for (const auto& piece : geometry.pieces) {
        const engine::Vector3 offset = geometry.ParentOffset(piece.parent);
        WallOutline o;
        for (int i = 0; i < 4; ++i) {
            const auto& c = piece.corners[static_cast<size_t>(i)];
            o.corners[i] = {c.x + offset.x, c.y + offset.y};
        }
        o.lo = o.hi = o.corners[0];
        for (const auto& q : o.corners) {
            o.lo = {std::min(o.lo.x, q.x), std::min(o.lo.y, q.y)};
            o.hi = {std::max(o.hi.x, q.x), std::max(o.hi.y, q.y)};
        }
        out.push_back(o);
    }
    return out;
}

float DistanceToOutline(Vector2 point, const WallOutline& outline) {
    int sides[2] = {0, 0};
    float best = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = outline.corners[i], b = outline.corners[(i + 1) % 4];
        // A point inside lies on the same side of all four edges, so one counter reaches 4: the
        // second for a counterclockwise outline, the first for a clockwise one.
        ++sides[Cross(b - a, point - a) > 0 ? 1 : 0];
        best = std::min(best, DistanceToSegment(point, a, b));
    }
    return sides[0] == 4 || sides[1] == 4 ? 0.0f : best;
}

}  // namespace Tarnwick::Spindrop
