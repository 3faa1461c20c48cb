#include <gtest/gtest.h>

#include "PieceExpectations.h"
#include "geometry/TriangleGeometry.h"

namespace Tarnwick::Spindrop {
namespace {

using geometrytest::ExpectPiece;
using geometrytest::Level;

constexpr float kH = 4.330127f;    // T = 5: h = T × √3/2
constexpr float kLw = 0.21650635f;  // w × √3/2, the y part of lDir × w and rDir × w

// N = 1: one small triangle equal to the big one, corners (-5, -h), (5, -h), (0, h).
TEST(TriangleGeometry, SideCornersOfASingleTriangle) {
    const GeometrySettings settings;
    const LevelObjectGeometry g =
        BuildTriangleLevelObject(Level(R"({"levelType": 2, "innerTriangleSize": 1, "numOuterTriangles": 0})"), settings);
    ASSERT_EQ(g.pieces.size(), 3u);
    struct Case {
        size_t piece;
        const char* what;
        geometrytest::Quad quad;
    };
    const std::vector<Case> cases = {
        {0, "left", {{{-5.375f, -kH - kLw}, {0, kH + 2 * kLw}, {0.25f, kH}, {-4.875f, -kH - kLw}}}},
        {1, "right", {{{4.875f, -kH - kLw}, {-0.25f, kH}, {0, kH + 2 * kLw}, {5.375f, -kH - kLw}}}},
        {2, "bottom", {{{-5.125f, -kH + kLw}, {5.125f, -kH + kLw}, {5.375f, -kH - kLw}, {-5.375f, -kH - kLw}}}},
    };
    for (const auto& c : cases) {
        ExpectPiece(g.pieces[c.piece], c.quad, settings.wallLength, c.what);
        EXPECT_EQ(g.pieces[c.piece].parent, WallPieceParent::TriangleContainer) << c.what;
    }
    geometrytest::ExpectAllClockwise(g, "single triangle");
    EXPECT_NEAR(g.activeLevelOffset.y, kH / 3, 1e-5f);  // ≈ 1.4434: the centroid onto the turning axis
    EXPECT_FLOAT_EQ(g.activeLevelOffset.x, 0);
    EXPECT_NEAR(g.outsideColliderSize, 5.7735027f, 1e-5f);
    EXPECT_FLOAT_EQ(g.levelSize, 5);
}

TEST(TriangleGeometry, RowsAboveTheBottomStartAWallThicknessUpTheSlantedSides) {
    const GeometrySettings settings;
    const LevelObjectGeometry g =
        BuildTriangleLevelObject(Level(R"({"levelType": 2, "innerTriangleSize": 0, "numOuterTriangles": 1})"), settings);
    ASSERT_EQ(g.pieces.size(), 18u);  // N = 3: six small triangles, nothing suppressed
    // Row 1, column 0 (piece 9, after row 0's nine sides): P1 = (-5 + cw / 2, -h + ch) moved up lDir × w,
    // so the left side's lower end, e1 = P1 - lDir × w, is the unmoved point again.
    const float cw = 10.0f / 3, ch = 2 * kH / 3;
    const float x = -5 + cw / 2, y = -kH + ch;
    EXPECT_NEAR(g.pieces[9].corners[0].x, x - 0.25f, 1e-5f);
    EXPECT_NEAR(g.pieces[9].corners[0].y, y, 1e-5f);
    EXPECT_NEAR(g.pieces[9].corners[3].x, x + 0.25f, 1e-5f);
    geometrytest::ExpectAllClockwise(g, "three rows");
}

TEST(TriangleGeometry, SidesInsideTheInnerTriangleAreNeverBuilt) {
    struct Case {
        const char* json;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        // q = 2, o = 1 (N = 5): 45 sides, of which left (1, 2), right (1, 1) and bottom (2, 1) are inside;
        // the level file addresses them as [1][3], [1][2] and [2][3].
        {R"({"levelType": 2, "innerTriangleSize": 2, "numOuterTriangles": 1})", 42},
        {R"({"levelType": 2, "innerTriangleSize": 2, "numOuterTriangles": 1, "removedLeftWalls": "1_3", "removedRightWalls": "1_2",
             "removedBottomWalls": "2_3"})", 42},
        // Gaps in the outer sides: left [r][r], right [r][N - 1], bottom [0][c].
        {R"({"levelType": 2, "innerTriangleSize": 2, "numOuterTriangles": 1, "removedLeftWalls": "2_2", "removedRightWalls": "3_4",
             "removedBottomWalls": "0_1"})", 39},
        {R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 0})", 9},   // the outline only
        {R"({"levelType": 2, "innerTriangleSize": 0, "numOuterTriangles": 1})", 18},  // nothing suppressed
        {R"({"levelType": 2, "innerTriangleSize": 0, "numOuterTriangles": 0})", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildTriangleLevelObject(Level(c.json), GeometrySettings{}).pieces.size(), c.pieces) << c.json;
    // Without walls the container still sits at its offset.
    EXPECT_NEAR(BuildTriangleLevelObject(Level(R"({"levelType": 2})"), GeometrySettings{}).activeLevelOffset.y, kH / 3, 1e-5f);
}

TEST(TriangleGeometry, InnerTriangleTestsMatchItsInnerSides) {
    struct Case {
        TriangleSide side;
        int row, column;
        bool inside;
    };
    // N = 5, q = 2, o = 1: inner triangles (1, 1), (1, 2) and (2, 1).
    const std::vector<Case> cases = {
        {TriangleSide::Left, 1, 2, true},    {TriangleSide::Left, 1, 1, false},  {TriangleSide::Right, 1, 1, true},
        {TriangleSide::Right, 1, 2, false},  {TriangleSide::Bottom, 2, 1, true}, {TriangleSide::Bottom, 1, 1, false},
        {TriangleSide::Left, 2, 1, false},   {TriangleSide::Right, 2, 1, false}, {TriangleSide::Bottom, 3, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTriangleSideInsideInner(c.side, c.row, c.column, 5, 2, 1), c.inside)
            << static_cast<int>(c.side) << " " << c.row << ", " << c.column;
}

}  // namespace
}  // namespace Tarnwick::Spindrop
