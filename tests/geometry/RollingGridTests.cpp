#include <gtest/gtest.h>

#include <cmath>

#include "geometry/RollingGrid.h"

namespace Tarnwick::Spindrop {
namespace {

using engine::Vector2;

/// A wall outline: the axis-aligned rectangle from `lo` to `hi`.
WallOutline Box(Vector2 lo, Vector2 hi) {
    WallOutline o;
    o.corners[0] = {lo.x, lo.y};
    o.corners[1] = {lo.x, hi.y};
    o.corners[2] = {hi.x, hi.y};
    o.corners[3] = {hi.x, lo.y};
    o.lo = lo;
    o.hi = hi;
    return o;
}

/// A room from -2 to 2 with walls 0.2 thick, and a door from x = 0.5 to 1.5 in its top wall
/// unless `closed`.
std::vector<WallOutline> Room(bool closed) {
    std::vector<WallOutline> walls{Box({-2, -2}, {-1.8f, 2}), Box({1.8f, -2}, {2, 2}), Box({-2, -2}, {2, -1.8f})};
    if (closed) {
        walls.push_back(Box({-2, 1.8f}, {2, 2}));
    } else {
        walls.push_back(Box({-2, 1.8f}, {0.5f, 2}));
        walls.push_back(Box({1.5f, 1.8f}, {2, 2}));
    }
    return walls;
}

TEST(RollingGrid, TheWayOutLeadsThroughTheDoorAroundItsJamb) {
    const float ball = 0.2f;
    const RollingGrid grid(Room(false), ball);
    const OutsideDistances distances = grid.DistancesToOutside();
    const float top = grid.CentreOf({0, grid.Height() - 1}).y;  // the border row beyond the top wall
    const float clearance = ball / 2 + grid.CellSize() * 0.70711f;
    const Vector2 jamb{0.5f + clearance, 1.8f - clearance};  // where a ball centre rounds the door's left side
    struct Case {
        Vector2 from;
        float expected;   // length of the shortest way out
        float tolerance;  // the grid measures with straight and diagonal steps: up to 8% long
    };
    const Case cases[] = {
        {{1, 0}, top, 2 * grid.CellSize()},  // straight up through the door
        {{-0.5f, -1.5f}, (jamb - Vector2{-0.5f, -1.5f}).Length() + (top - jamb.y), 0.09f * 4},
    };
    for (const Case& c : cases) {
        const GridCell cell = grid.CellAt(c.from);
        ASSERT_TRUE(grid.IsOpen(cell)) << c.from.x << ", " << c.from.y;
        EXPECT_NEAR(distances.At(cell), c.expected, c.tolerance) << c.from.x << ", " << c.from.y;
        EXPECT_GE(distances.At(cell), c.expected - 2 * grid.CellSize()) << "never shorter than the real way";
    }
    // Within a ball radius of a wall there is no room, and so no way out.
    EXPECT_FALSE(grid.IsOpen(grid.CellAt({1.75f, 0})));
    EXPECT_LT(distances.At(grid.CellAt({1.75f, 0})), 0);
    // A closed room has no way out; outside it the border is at hand.
    const RollingGrid closed(Room(true), ball);
    const OutsideDistances closedDistances = closed.DistancesToOutside();
    EXPECT_LT(closedDistances.At(closed.CellAt({0, 0})), 0);
    EXPECT_EQ(closedDistances.At({0, 0}), 0);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
