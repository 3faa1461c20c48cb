#pragma once
// The triangles a UI graphic draws, in its own local space (canvas units, relative to the
// pivot). Graphics fill it in Graphic::PopulateMesh; the canvas system takes it to the screen.

#include <cstdint>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

struct UiMesh {
    std::vector<UiVertex> vertices;        ///< positions in local canvas units
    std::vector<std::uint32_t> indices;    ///< three per triangle, into `vertices`

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size()); }
    /// Appends a vertex and returns its index.
    std::uint32_t AddVertex(Vector2 position, const Color& color, Vector2 uv = {}) {
        vertices.push_back({position, uv, color});
        return VertexCount() - 1;
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    /// Two triangles over an axis-aligned quad with uv (0, 0) at the minimum corner.
    void AddQuad(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
};

}  // namespace engine
