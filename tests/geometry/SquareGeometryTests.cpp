#include <gtest/gtest.h>

#include <cmath>

#include "PieceExpectations.h"
#include "geometry/SquareGeometry.h"

namespace Tarnwick::Spindrop {
namespace {

using geometrytest::ExpectPiece;
using geometrytest::Level;

// A 3 × 3 grid (room of one cell, band of one) with S = 5: cell size 10/3, w = 0.25.
TEST(SquareGeometry, SegmentCornersAndCreationOrderOfASmallGrid) {
    const GeometrySettings settings;
    const LevelObjectGeometry g = BuildSquareLevelObject(Level(R"({"levelType": 1, "gridMiddleSize": 1, "gridOuterSize": 1})"), settings);
    ASSERT_EQ(g.pieces.size(), 24u);  // (N + 1) × N segments each way, none inside a one-cell room
    const float third = 5 - 10.0f / 3;  // y of grid line 1, x of grid line 2
    struct Case {
        size_t piece;
        const char* what;
        geometrytest::Quad quad;
    };
    const std::vector<Case> cases = {
        {0, "vertical (0, 0)", {{{-5.25f, 5.25f}, {-4.75f, 5.25f}, {-4.75f, third - 0.25f}, {-5.25f, third - 0.25f}}}},
        {1, "horizontal (0, 0)", {{{-5.25f, 5.25f}, {-third + 0.25f, 5.25f}, {-third + 0.25f, 4.75f}, {-5.25f, 4.75f}}}},
        {2, "vertical (0, 1)", {{{-5.25f, third + 0.25f}, {-4.75f, third + 0.25f}, {-4.75f, -third - 0.25f}, {-5.25f, -third - 0.25f}}}},
        {6, "bottom border (0, 3)", {{{-5.25f, -4.75f}, {-third + 0.25f, -4.75f}, {-third + 0.25f, -5.25f}, {-5.25f, -5.25f}}}},
        {15, "right border (3, 0)", {{{4.75f, 5.25f}, {5.25f, 5.25f}, {5.25f, third - 0.25f}, {4.75f, third - 0.25f}}}},
    };
    for (const auto& c : cases) ExpectPiece(g.pieces[c.piece], c.quad, settings.wallLength, c.what);
    geometrytest::ExpectAllClockwise(g, "small square");
    EXPECT_FLOAT_EQ(g.outsideColliderSize, std::sqrt(50.0f));
    EXPECT_FLOAT_EQ(g.levelSize, 5);
}

TEST(SquareGeometry, SegmentsInsideTheMiddleRoomAreNeverBuilt) {
    struct Case {
        const char* json;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        // N = 6: 84 segments, of which vertical (3, 2), (3, 3) and horizontal (2, 3), (3, 3) lie in the room.
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2})", 80},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2, "removedVertSections": "3_2_3_3", "removedHorSections": "2_3_3_3"})", 80},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2, "removedVertSections": "2_2", "removedHorSections": "2_2"})", 78},
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2, "removedVertSections": "0_0_6_5", "removedHorSections": "0_0_5_6"})", 76},
        // Entries beyond the last row and column of a table have no effect.
        {R"({"levelType": 1, "gridMiddleSize": 2, "gridOuterSize": 2, "removedVertSections": "0_6", "removedHorSections": "6_0"})", 80},
        {R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 0})", 12},   // the whole grid is the room: borders only
        {R"({"levelType": 1, "gridMiddleSize": 0, "gridOuterSize": 2})", 40},   // no room: every segment by its flag
        {R"({"levelType": 1, "gridMiddleSize": 0, "gridOuterSize": 0})", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildSquareLevelObject(Level(c.json), GeometrySettings{}).pieces.size(), c.pieces) << c.json;
}

TEST(SquareGeometry, RoomTestsMatchTheSegmentsOfTheRoom) {
    struct Case {
        bool vertical;
        int a, b;
        bool inside;
    };
    // m = 2, o = 2: the room is columns and rows 2 and 3.
    const std::vector<Case> cases = {
        {true, 3, 2, true},  {true, 3, 3, true},  {true, 2, 2, false}, {true, 4, 3, false}, {true, 3, 4, false},
        {false, 2, 3, true}, {false, 3, 3, true}, {false, 2, 2, false}, {false, 3, 4, false}, {false, 4, 3, false},
    };
    for (const auto& c : cases) {
        const bool inside = c.vertical ? IsVerticalSegmentInsideRoom(c.a, c.b, 2, 2) : IsHorizontalSegmentInsideRoom(c.a, c.b, 2, 2);
        EXPECT_EQ(inside, c.inside) << (c.vertical ? "vertical " : "horizontal ") << c.a << ", " << c.b;
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
