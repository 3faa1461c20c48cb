/*
 * Checks how SetupWallPieceMesh turns the eight corners of a wall piece into a mesh: 24 vertices
 * and 36 indices, so that each of the six faces owns its four vertices and can carry its own flat
 * normal. A plain box pins down the layout of the back face, then pieces from the circle, square
 * and triangle builders go through the same call to show that their corner order gives outward
 * faces. The last test fills one mesh twice, since the call appends.
 */
#include <gtest/gtest.h>

#include "PieceExpectations.h"
#include "geometry/CircleGeometry.h"
#include "geometry/SquareGeometry.h"
#include "geometry/TriangleGeometry.h"
#include "geometry/WallPieceMesh.h"

namespace Tarnwick::Spindrop {
namespace {

using engine::Vector3;

// Corners in the order the pieces use: c1..c4 clockwise at z = -l, then the same four at z = +l.
std::array<Vector3, 8> UnitBox(float l) {
    return {Vector3{-1, 1, -l}, {1, 1, -l}, {1, -1, -l}, {-1, -1, -l}, {-1, 1, l}, {1, 1, l}, {1, -1, l}, {-1, -1, l}};
}

TEST(WallPieceMesh, BackFaceComesFirstSplitAlongTheDiagonalC2C4) {
    engine::Mesh mesh;
    const auto corners = UnitBox(0.35f);
    SetupWallPieceMesh(mesh, corners);
    ASSERT_EQ(mesh.Vertices().size(), 24u);
    ASSERT_EQ(mesh.Triangles().size(), 36u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh.Vertices()[i], corners[i]) << "vertex " << i;
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.Triangles().begin(), mesh.Triangles().begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
    // The winding decides the normal: for triangle 0, 1, 3 the edges (2, 0, 0) and (0, -2, 0) have
    // the cross product (0, 0, -4), which points to -z, out of the back.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.Normals()[i].x, 0, 1e-6f);
        EXPECT_NEAR(mesh.Normals()[i].y, 0, 1e-6f);
        EXPECT_NEAR(mesh.Normals()[i].z, -1, 1e-6f);
    }
}

/// Every face of `mesh` (four vertices each) is flat and its normal points away from the box's centre.
void ExpectFlatOutwardFaces(const engine::Mesh& mesh, const std::string& what) {
    Vector3 centre;
    for (const auto& v : mesh.Vertices()) centre += v;
    centre = centre / static_cast<float>(mesh.Vertices().size());
    for (size_t face = 0; face < 6; ++face) {
        Vector3 faceCentre;
        for (size_t k = 0; k < 4; ++k) faceCentre += mesh.Vertices()[face * 4 + k];
        faceCentre = faceCentre / 4;
        const Vector3 n = mesh.Normals()[face * 4];
        EXPECT_NEAR(n.Length(), 1, 1e-4f) << what << " face " << face;
        // The centre lies inside the convex piece, so a positive dot product means outward; a
        // reversed corner order would turn it negative.
        EXPECT_GT(Vector3::Dot(n, faceCentre - centre), 0) << what << " face " << face;
        for (size_t k = 1; k < 4; ++k)
            EXPECT_LT((mesh.Normals()[face * 4 + k] - n).Length(), 1e-4f) << what << " face " << face << " vertex " << k;
    }
}

TEST(WallPieceMesh, EveryShapesPiecesFaceOutwards) {
    struct Case {
        const char* what;
        LevelObjectGeometry (*build)(const LevelData&, const GeometrySettings&);
        const char* json;
    };
    const std::vector<Case> cases = {
        {"circle", &BuildCircleLevelObject, R"({"numInnerRings": 1, "numStraightWalls": 6})"},
        {"square", &BuildSquareLevelObject, R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 1})"},
        {"triangle", &BuildTriangleLevelObject, R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 1})"},
    };
    for (const auto& c : cases) {
        const LevelObjectGeometry g = c.build(geometrytest::Level(c.json), GeometrySettings{});
        // Without pieces the loop below would pass having checked nothing.
        ASSERT_FALSE(g.pieces.empty()) << c.what;
        for (size_t i = 0; i < g.pieces.size(); ++i) {
            // A fresh mesh for each piece, because the face check reads the first 24 vertices and
            // averages all of them for the centre.
            engine::Mesh mesh;
            SetupWallPieceMesh(mesh, g.pieces[i].corners);
            ExpectFlatOutwardFaces(mesh, std::string(c.what) + " piece " + std::to_string(i));
        }
    }
}

TEST(WallPieceMesh, AddsToWhatTheMeshAlreadyHolds) {
    engine::Mesh mesh;
    SetupWallPieceMesh(mesh, UnitBox(0.35f));
    auto shifted = UnitBox(0.35f);
    for (auto& c : shifted) c.x += 5;
    SetupWallPieceMesh(mesh, shifted);
    ASSERT_EQ(mesh.Vertices().size(), 48u);
    ASSERT_EQ(mesh.Triangles().size(), 72u);
    EXPECT_EQ(mesh.Vertices()[24], shifted[0]);
    // The second box's indices are raised by the 24 vertices already there: its first triangle 0,
    // 1, 3 becomes 24, 25, 27.
    EXPECT_EQ(mesh.Triangles()[36], 24u);
    EXPECT_EQ(mesh.Triangles()[38], 27u);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
