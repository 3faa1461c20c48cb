#include <gtest/gtest.h>

#include "PieceExpectations.h"
#include "geometry/CircleGeometry.h"

namespace Tarnwick::Spindrop {
namespace {

using geometrytest::ExpectPiece;
using geometrytest::Level;

TEST(CircleGeometry, DirectionsAreMeasuredFromUpTowardsMinusX) {
    struct Case {
        float degrees;
        engine::Vector2 direction;
    };
    for (const Case& c : {Case{0, {0, 1}}, Case{90, {-1, 0}}, Case{180, {0, -1}}, Case{270, {1, 0}}, Case{45, {-0.70710678f, 0.70710678f}}}) {
        const engine::Vector2 d = CircleDirection(c.degrees);
        EXPECT_NEAR(d.x, c.direction.x, 1e-6f) << c.degrees;
        EXPECT_NEAR(d.y, c.direction.y, 1e-6f) << c.degrees;
    }
}

// Two rings (radii 1 and 6) of four sections, one piece per section, and one band of four
// radial walls: the corners worked out by hand with w = 0.25.
TEST(CircleGeometry, RingAndRadialCornersOfASmallLevel) {
    GeometrySettings settings;
    settings.circleSmoothness = 1;
    const LevelObjectGeometry g = BuildCircleLevelObject(Level(R"({"numInnerRings": 0, "numStraightWalls": 4})"), settings);
    ASSERT_EQ(g.pieces.size(), 12u);  // ring 0, ring 1, band 0
    struct Case {
        size_t piece;
        geometrytest::Quad quad;
    };
    const std::vector<Case> cases = {
        {0, {{{-1.25f, 0}, {0, 1.25f}, {0, 0.75f}, {-0.75f, 0}}}},     // ring 0, section 0: up to -x
        {1, {{{0, -1.25f}, {-1.25f, 0}, {-0.75f, 0}, {0, -0.75f}}}},   // ring 0, section 1: -x to down
        {3, {{{0, 1.25f}, {1.25f, 0}, {0.75f, 0}, {0, 0.75f}}}},       // ring 0, section 3: +x back to up
        {4, {{{-6.25f, 0}, {0, 6.25f}, {0, 5.75f}, {-5.75f, 0}}}},     // ring 1 (the rim), section 0
        {8, {{{-0.25f, 0.75f}, {-0.25f, 6.25f}, {0.25f, 6.25f}, {0.25f, 0.75f}}}},    // radial wall on the ray up
        {9, {{{-0.75f, -0.25f}, {-6.25f, -0.25f}, {-6.25f, 0.25f}, {-0.75f, 0.25f}}}},  // boundary 1: the ray to -x
    };
    for (const auto& c : cases) ExpectPiece(g.pieces[c.piece], c.quad, settings.wallLength, "piece " + std::to_string(c.piece));
    for (const auto& piece : g.pieces) EXPECT_EQ(piece.parent, WallPieceParent::MainLevelObject);
    geometrytest::ExpectAllClockwise(g, "small circle");
    EXPECT_FLOAT_EQ(g.outsideColliderSize, 7);
    EXPECT_FLOAT_EQ(g.levelSize, 6);
    EXPECT_EQ(g.activeLevelOffset, engine::Vector3{});
}

TEST(CircleGeometry, PieceCountsFollowSectionsSmoothnessAndLeftOutWalls) {
    struct Case {
        const char* json;
        float smoothness;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        {R"({"numInnerRings": 4, "numStraightWalls": 8})", 10, 6 * 8 * 10 + 5 * 8},
        {R"({"numInnerRings": 0, "numStraightWalls": 4})", 2.5f, 2 * 4 * 3 + 4},  // a fractional smoothness rounds up
        {R"({"numInnerRings": 0, "numStraightWalls": 4})", 0, 4},                // no ring pieces at all
        {R"({"numInnerRings": 0, "numStraightWalls": 4})", -1, 4},
        {R"({"numInnerRings": 2, "numStraightWalls": 0})", 10, 0},               // no sections, no walls
        {R"({"numInnerRings": 0, "numStraightWalls": 4, "removedCircleSections": "1_2", "removedStraightSections": "0_1"})", 1, 7 + 3},
        {R"({"numInnerRings": 0, "numStraightWalls": 4, "removedCircleSections": "0_0_0_1_0_2_0_3_1_0_1_1_1_2_1_3"})", 1, 4},
    };
    for (const auto& c : cases) {
        GeometrySettings settings;
        settings.circleSmoothness = c.smoothness;
        EXPECT_EQ(BuildCircleLevelObject(Level(c.json), settings).pieces.size(), c.pieces) << c.json << " smoothness " << c.smoothness;
    }
}

TEST(CircleGeometry, AFractionalSmoothnessReachesBeyondTheSection) {
    GeometrySettings settings;
    settings.circleSmoothness = 2.5f;
    const LevelObjectGeometry g = BuildCircleLevelObject(Level(R"({"numInnerRings": 0, "numStraightWalls": 4})"), settings);
    // Section 0 spans 0..90 degrees in pieces of 36: the third ends at 108, 0.2 sections beyond.
    const engine::Vector2 end = CircleDirection(108) * 1.25f;
    EXPECT_NEAR(g.pieces[2].corners[0].x, end.x, 1e-5f);
    EXPECT_NEAR(g.pieces[2].corners[0].y, end.y, 1e-5f);
}

TEST(CircleGeometry, RingsAreEvenlySpacedFromInnerSizeToLevelSize) {
    const GeometrySettings settings;  // radii 1 .. 6
    const LevelObjectGeometry g = BuildCircleLevelObject(Level(R"({"numInnerRings": 4, "numStraightWalls": 8})"), settings);
    // Ring 0 is 80 pieces; every later ring is 80 pieces followed by its band's 8 radial walls.
    for (int k = 0; k <= 5; ++k) {
        const size_t first = k == 0 ? 0 : 80 + static_cast<size_t>(k - 1) * 88;
        // c2 of a ring's first piece lies on the ray up, w outside the ring's radius.
        EXPECT_NEAR(g.pieces[first].corners[1].x, 0, 1e-5f) << "ring " << k;
        EXPECT_NEAR(g.pieces[first].corners[1].y, 1.0f + static_cast<float>(k) + 0.25f, 1e-5f) << "ring " << k;
    }
    geometrytest::ExpectAllClockwise(g, "default circle");
}

TEST(CircleGeometry, LeavingOutARimSectionOpensItsWholeAngle) {
    GeometrySettings settings;
    settings.circleSmoothness = 1;
    // Section 2 of the rim (ring 1) runs from 180 to 270 degrees: down to +x.
    const LevelObjectGeometry g =
        BuildCircleLevelObject(Level(R"({"numInnerRings": 0, "numStraightWalls": 4, "removedCircleSections": "1_2"})"), settings);
    ASSERT_EQ(g.pieces.size(), 11u);
    // The rim's pieces are 4, 5, 6: sections 0, 1, 3; the one for section 3 starts at +x.
    ExpectPiece(g.pieces[6], {{{0, 6.25f}, {6.25f, 0}, {5.75f, 0}, {0, 5.75f}}}, settings.wallLength, "rim section 3");
}

}  // namespace
}  // namespace Tarnwick::Spindrop
