/*
 * Builds the box of a wall piece and, for round walls, bends its shading. SetupWallPieceMesh works
 * on copies of the mesh's lists, appends six faces through AddFace and writes everything back.
 * RoundNormalsAboutZ has to run after it, because it needs the recalculated normals and walks the
 * vertices in the groups of four that AddFace lays down.
 */
#include "geometry/WallPieceMesh.h"

#include <cmath>

namespace Tarnwick::Spindrop {

using engine::Vector3;

void AddVertices(std::vector<Vector3>& vertices, std::initializer_list<Vector3> points) {
    vertices.insert(vertices.end(), points.begin(), points.end());
}

void AddTriangle(std::vector<std::uint32_t>& triangles, std::uint32_t v1, std::uint32_t v2, std::uint32_t v3) {
    triangles.push_back(v1);
    triangles.push_back(v2);
    triangles.push_back(v3);
}

void AddFace(std::vector<Vector3>& vertices, std::vector<std::uint32_t>& triangles, const Vector3& c1, const Vector3& c2,
             const Vector3& c3, const Vector3& c4) {
    // Taken before the vertices are appended, so it is the index c1 will get. With 24 vertices
    // present the triangles become 24 25 27 and 25 26 27.
    const auto v = static_cast<std::uint32_t>(vertices.size());
    AddVertices(vertices, {c1, c2, c3, c4});
    AddTriangle(triangles, v, v + 1, v + 3);
    AddTriangle(triangles, v + 1, v + 2, v + 3);
}

void SetupWallPieceMesh(engine::Mesh& mesh, const std::array<Vector3, 8>& corners) {
    const auto& [c1, c2, c3, c4, c5, c6, c7, c8] = corners;
    std::vector<Vector3> vertices = mesh.Vertices();
    std::vector<std::uint32_t> triangles = mesh.Triangles();
    vertices.reserve(vertices.size() + 24);
    triangles.reserve(triangles.size() + 36);
    AddFace(vertices, triangles, c1, c2, c3, c4);
    AddFace(vertices, triangles, c1, c5, c6, c2);
    AddFace(vertices, triangles, c2, c6, c7, c3);
    AddFace(vertices, triangles, c3, c7, c8, c4);
    AddFace(vertices, triangles, c1, c4, c8, c5);
    AddFace(vertices, triangles, c6, c5, c8, c7);
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
}

void RoundNormalsAboutZ(engine::Mesh& mesh) {
    constexpr float kMinAlignment = 0.9f;  // cos 25 degrees
    std::vector<Vector3> normals = mesh.Normals();
    const std::vector<Vector3>& vertices = mesh.Vertices();
    // Without one normal per vertex the indexing below would run past the end, so the mesh stays
    // as it is.
    if (normals.size() != vertices.size()) return;
    // Four vertices per face, all with the face's own normal (SetupWallPieceMesh).
    for (size_t face = 0; face + 3 < vertices.size(); face += 4) {
        Vector3 centre = (vertices[face] + vertices[face + 1] + vertices[face + 2] + vertices[face + 3]) * 0.25f;
        Vector3 radial{centre.x, centre.y, 0};
        // A face centred on the axis has no radial direction to compare with.
        if (radial.SqrLength() < 1e-12f) continue;
        float alignment = Vector3::Dot(normals[face], radial.Normalized());
        if (std::fabs(alignment) < kMinAlignment) continue;
        // A face turned towards the axis has an alignment near -1; the sign keeps its new normals
        // pointing inwards.
        float side = alignment > 0 ? 1.0f : -1.0f;
        for (size_t k = face; k < face + 4; ++k) {
            Vector3 out{vertices[k].x, vertices[k].y, 0};
            if (out.SqrLength() > 1e-12f) normals[k] = out.Normalized() * side;
        }
    }
    mesh.SetNormals(std::move(normals));
}

}  // namespace Tarnwick::Spindrop
