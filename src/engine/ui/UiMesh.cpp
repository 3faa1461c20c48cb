/*
 * Builds a quad from four shared vertices and two triangles.
 */
#include "engine/ui/UiMesh.h"

namespace engine {

void UiMesh::AddQuad(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    std::uint32_t a = AddVertex(min, color, uvMin);
    std::uint32_t b = AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
    std::uint32_t c = AddVertex(max, color, uvMax);
    std::uint32_t d = AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
    // Both triangles run clockwise with y up and share the diagonal from a to c.
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

}  // namespace engine
