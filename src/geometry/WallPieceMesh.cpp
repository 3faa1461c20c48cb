#include "geometry/WallPieceMesh.h"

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

}  // namespace Tarnwick::Spindrop
