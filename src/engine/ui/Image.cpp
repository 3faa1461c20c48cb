/*
 * Draws an image as a plain quad or, with a corner radius, as a fan of triangles whose rim follows
 * four arcs. The setters mark the mesh dirty when a value really changes, which makes the next
 * BuiltMesh call PopulateMesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetCornerRadius(float radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    SetVerticesDirty();
}

void Image::SetCornerSegments(int segments) {
    segments = std::max(segments, 1);
    if (segments == cornerSegments_) return;
    cornerSegments_ = segments;
    SetVerticesDirty();
}

void Image::PopulateMesh(UiMesh& mesh) {
    UiRect r = GetRectTransform().Rect();
    // A 100 x 20 rectangle with radius 30 uses 10, so the arcs meet without crossing.
    float radius = std::min({cornerRadius_, r.width * 0.5f, r.height * 0.5f});
    if (radius <= 0) {
        Graphic::PopulateMesh(mesh);
        return;
    }
    const Color& color = GetColor();
    auto uvOf = [&](Vector2 p) {
        return Vector2{r.width > 0 ? (p.x - r.x) / r.width : 0, r.height > 0 ? (p.y - r.y) / r.height : 0};
    };
    // A convex outline, so one fan around the centre covers it.
    std::uint32_t center = mesh.AddVertex(r.Center(), color, uvOf(r.Center()));
    // Counter-clockwise from the lower right, matching start angles of -90, 0, 90 and 180 degrees
    // below; changing one order alone would twist the outline.
    const Vector2 arcCenters[4] = {{r.XMax() - radius, r.YMin() + radius},
                                   {r.XMax() - radius, r.YMax() - radius},
                                   {r.XMin() + radius, r.YMax() - radius},
                                   {r.XMin() + radius, r.YMin() + radius}};
    std::uint32_t first = mesh.VertexCount();
    for (int corner = 0; corner < 4; ++corner) {
        float startDegrees = -90.0f + 90.0f * static_cast<float>(corner);
        // Both ends of the arc are included: 8 segments give 9 points per corner, 36 in all.
        for (int step = 0; step <= cornerSegments_; ++step) {
            float a = (startDegrees + 90.0f * static_cast<float>(step) / static_cast<float>(cornerSegments_)) * kDegToRad;
            Vector2 p = arcCenters[corner] + Vector2{std::cos(a), std::sin(a)} * radius;
            mesh.AddVertex(p, color, uvOf(p));
        }
    }
    std::uint32_t last = mesh.VertexCount() - 1;
    for (std::uint32_t i = first; i < last; ++i) mesh.AddTriangle(center, i, i + 1);
    // Closes the ring along the bottom edge, from the lower-left arc's end to the lower-right
    // arc's start.
    mesh.AddTriangle(center, last, first);
}

}  // namespace engine
