#pragma once
// The mesh of a wall piece: a six-sided box given by its eight corners (see WallPieceGeometry),
// four vertices per face so every face is flat-shaded, triangles wound to face outwards.
//
// Faces, in the order they are added: back (c1 c2 c3 c4), the sides through edges c1-c2
// (c1 c5 c6 c2), c2-c3 (c2 c6 c7 c3), c3-c4 (c3 c7 c8 c4) and c4-c1 (c1 c4 c8 c5), and the
// front (c6 c5 c8 c7). With c1..c4 clockwise in the XY plane every face's (b - a) × (d - a)
// points out of the box.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Mesh.h"

namespace Tarnwick::Spindrop {

/// Appends `points` to `vertices` in order.
void AddVertices(std::vector<engine::Vector3>& vertices, std::initializer_list<engine::Vector3> points);
/// Appends the vertex indices `v1`, `v2`, `v3` to `triangles` in that order.
void AddTriangle(std::vector<std::uint32_t>& triangles, std::uint32_t v1, std::uint32_t v2, std::uint32_t v3);
/// Appends quad c1 c2 c3 c4 as four new vertices and two triangles split along c2-c4.
void AddFace(std::vector<engine::Vector3>& vertices, std::vector<std::uint32_t>& triangles, const engine::Vector3& c1,
             const engine::Vector3& c2, const engine::Vector3& c3, const engine::Vector3& c4);

/// Adds the box of `corners` (c1..c8) to what `mesh` holds (nothing, for a fresh wall piece):
/// 24 vertices and 36 indices more, normals recalculated from the triangles.
void SetupWallPieceMesh(engine::Mesh& mesh, const std::array<engine::Vector3, 8>& corners);

/// Turns the normals of the faces that look towards or away from the z axis (within about 25
/// degrees) to point along the radius through each of their vertices, so that a ring built of
/// short straight pieces shades like one round wall. The shape and the collider stay as built.
void RoundNormalsAboutZ(engine::Mesh& mesh);

}  // namespace Tarnwick::Spindrop
