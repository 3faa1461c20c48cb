/*
 * Turns a list of points into the triangles of a thick line. SetPoints only stores points and
 * marks the mesh dirty; PopulateMesh builds the geometry, keeping the direction and end corners of
 * the last segment so that the next one can close the joint between them. GapFill works out which
 * way a joint faces and Fan draws it, as it does the caps.
 */
#include "ui/UILine.h"

#include <cmath>

namespace Tarnwick {

namespace {

using engine::Vector2;

/// Counter-clockwise for positive degrees.
Vector2 Rotated(Vector2 v, float degrees) {
    float a = degrees * engine::kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Degenerate(Vector2 v) { return v.Length() < 1e-6f; }

}  // namespace

void UILine::SetPoints(const std::vector<Vector2>& newPoints) {
    linePoints_.clear();
    for (size_t i = 0; i < newPoints.size(); ++i)
        if (i == 0 || !(newPoints[i] == newPoints[i - 1])) linePoints_.push_back(newPoints[i]);
    SetVerticesDirty();
}

void UILine::Fan(engine::UiMesh& mesh, Vector2 centre, Vector2 direction, float angle) const {
    // Also keeps the division by lineRoundness below away from zero.
    if (lineRoundness <= 0) return;
    const engine::Color& color = GetColor();
    Vector2 previous = Rotated(direction, angle / 2).Normalized();
    float step = angle / static_cast<float>(lineRoundness);
    Vector2 start = previous;
    for (int k = 1; k <= lineRoundness; ++k) {
        // Turned from the start, not from the last rim point, so rounding errors do not add up.
        // With lineRoundness 4 and 180 degrees the rim passes +90, +45, 0, -45 and -90.
        Vector2 r = Rotated(start, -static_cast<float>(k) * step).Normalized();
        std::uint32_t a = mesh.AddVertex(centre + previous * thickness, color);
        std::uint32_t b = mesh.AddVertex(centre + r * thickness, color);
        std::uint32_t c = mesh.AddVertex(centre, color);
        mesh.AddTriangle(a, b, c);
        previous = r;
    }
}

void UILine::GapFill(engine::UiMesh& mesh, Vector2 point1, Vector2 point2, Vector2 pivot, float angle, Vector2 fallback) const {
    Vector2 direction = (point2 + (point1 - point2) / 2) - pivot;
    // Turning straight back puts the corner's midpoint on the pivot: round off forwards instead.
    Fan(mesh, pivot, Degenerate(direction) ? fallback : direction, angle);
}

void UILine::PopulateMesh(engine::UiMesh& mesh) {
    const std::vector<Vector2>& points = linePoints_;
    if (points.size() < 2) return;
    const engine::Color& color = GetColor();
    const float w = thickness;

    // Caps point along the nearest segment that has a length (points edited in place may repeat).
    Vector2 startDirection, endDirection;
    for (size_t i = 1; i < points.size() && Degenerate(startDirection); ++i) startDirection = points[0] - points[i];
    // The decrement sits in the test, so the first index is size() - 2 and the unsigned counter
    // can stop after 0.
    for (size_t i = points.size() - 1; i-- > 0 && Degenerate(endDirection);) endDirection = points.back() - points[i];
    if (Degenerate(startDirection)) return;  // every point the same: nothing to draw
    Fan(mesh, points[0], startDirection, 180);

    bool havePrevious = false;
    Vector2 dp, bp, cp;
    for (size_t i = 1; i < points.size(); ++i) {
        Vector2 prev = points[i - 1], cur = points[i];
        // Leaves dp, bp and cp alone, so the next joint still connects to the last segment that
        // had a length.
        if (Degenerate(cur - prev)) continue;
        Vector2 d = (cur - prev).Normalized();
        Vector2 n = Rotated(d, -90).Normalized();
        Vector2 q0 = prev - n * w, q1 = cur - n * w, q2 = cur + n * w, q3 = prev + n * w;
        std::uint32_t base = mesh.VertexCount();
        for (Vector2 q : {q0, q1, q2, q3}) mesh.AddVertex(q, color);
        mesh.AddTriangle(base, base + 1, base + 2);
        mesh.AddTriangle(base + 2, base + 3, base);

        if (havePrevious) {
            // Signed turn from the last segment, positive to the left, which opens the corner on
            // the right (q3 and cp). From (1, 0) to (0, 1) the cross product is 1 and the dot
            // product 0: 90 degrees. At 0 the quads meet edge to edge and need no fill.
            float a = std::atan2(dp.x * d.y - dp.y * d.x, dp.x * d.x + dp.y * d.y) * engine::kRadToDeg;
            if (a > 0)
                GapFill(mesh, q3, cp, prev, a, dp);
            else if (a < 0)
                GapFill(mesh, bp, q0, prev, a, dp);
        }
        dp = d;
        bp = q1;
        cp = q2;
        havePrevious = true;
    }
    Fan(mesh, points.back(), endDirection, 180);
}

}  // namespace Tarnwick
