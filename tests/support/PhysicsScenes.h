#pragma once
// Building blocks for physics tests and benchmarks: eight-corner wall pieces (24-vertex meshes
// with a convex mesh collider, as the level builders make them), rings of such pieces, balls.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace testsupport {

using Corners = std::array<engine::Vector3, 8>;

/// A box given by its corners: c1..c4 the back quad (clockwise in XY), c5..c8 in front of them.
inline Corners BoxCorners(const engine::Vector3& center, const engine::Vector3& half) {
    const float x = half.x, y = half.y, z = half.z;
    Corners c{engine::Vector3{-x, y, -z}, {x, y, -z}, {x, -y, -z}, {-x, -y, -z}, {-x, y, z}, {x, y, z}, {x, -y, z}, {-x, -y, z}};
    for (auto& p : c) p += center;
    return c;
}

/// One piece of a ring around the z axis between two angles (degrees, counter-clockwise).
inline Corners RingPieceCorners(float radius, float halfThickness, float halfDepth, float fromDegrees, float toDegrees) {
    auto at = [](float r, float degrees, float z) {
        float a = degrees * engine::kDegToRad;
        return engine::Vector3{r * std::cos(a), r * std::sin(a), z};
    };
    float ro = radius + halfThickness, ri = radius - halfThickness;
    return {at(ro, toDegrees, -halfDepth), at(ro, fromDegrees, -halfDepth), at(ri, fromDegrees, -halfDepth), at(ri, toDegrees, -halfDepth),
            at(ro, toDegrees, halfDepth),  at(ro, fromDegrees, halfDepth),  at(ri, fromDegrees, halfDepth),  at(ri, toDegrees, halfDepth)};
}

/// The pieces of a closed ring, `count` of them.
inline std::vector<Corners> Ring(float radius, float halfThickness, float halfDepth, int count) {
    std::vector<Corners> pieces;
    for (int i = 0; i < count; ++i)
        pieces.push_back(RingPieceCorners(radius, halfThickness, halfDepth, 360.0f * static_cast<float>(i) / static_cast<float>(count),
                                          360.0f * static_cast<float>(i + 1) / static_cast<float>(count)));
    return pieces;
}

/// The 24-vertex, 12-triangle mesh of a box given by its corners (four vertices per face).
inline std::shared_ptr<engine::Mesh> EightCornerMesh(const Corners& c) {
    const int faces[6][4] = {{0, 1, 2, 3}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {0, 3, 7, 4}, {5, 4, 7, 6}};
    std::vector<engine::Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    for (const auto& face : faces) {
        auto v = static_cast<std::uint32_t>(vertices.size());
        for (int corner : face) vertices.push_back(c[static_cast<size_t>(corner)]);
        triangles.insert(triangles.end(), {v, v + 1, v + 3, v + 1, v + 2, v + 3});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

/// A "wall-piece" under `parent`: mesh holder with its own mesh, a renderer and a convex mesh
/// collider.
inline engine::SceneObject& AddWallPiece(engine::Scene& scene, engine::SceneObject& parent, const Corners& corners,
                                         std::shared_ptr<engine::Material> material = nullptr) {
    engine::SceneObject& piece = scene.CreateObject("wall-piece", &parent);
    piece.AddComponent<engine::MeshHolder>().mesh = EightCornerMesh(corners);
    piece.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
    piece.AddComponent<engine::MeshCollider>().SetConvex(true);
    return piece;
}

/// A dynamic ball (sphere collider and rigid body) at a world position.
inline engine::SceneObject& AddBall(engine::Scene& scene, const engine::Vector3& position, float radius,
                                    engine::SceneObject* parent = nullptr) {
    engine::SceneObject& ball = scene.CreateObject("ball", parent);
    ball.GetTransform().SetPosition(position);
    ball.AddComponent<engine::SphereCollider>().SetRadius(radius);
    ball.AddComponent<engine::Rigidbody>();
    return ball;
}

}  // namespace testsupport
