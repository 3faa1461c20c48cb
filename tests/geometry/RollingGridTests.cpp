#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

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

/// The nearest open cell as the plain scan of the square within reach of `maxDistance` finds
/// it: the open cell whose centre is nearest to `point`, within `maxDistance`, and of equally
/// near ones the last in row-major order. `ties` counts the answers that had an equal.
std::optional<GridCell> ScanForNearestOpenCell(const RollingGrid& grid, Vector2 point, float maxDistance, int& ties) {
    const GridCell centre = grid.CellAt(point);
    const int reach = static_cast<int>(std::ceil(maxDistance / grid.CellSize()));
    std::optional<GridCell> best;
    float bestDistance = maxDistance;
    bool tied = false;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const GridCell cell{centre.x + dx, centre.y + dy};
            if (!grid.IsOpen(cell)) continue;
            const float d = (grid.CentreOf(cell) - point).Length();
            if (d > bestDistance) continue;
            tied = best && d == bestDistance;
            best = cell;
            bestDistance = d;
        }
    if (tied) ++ties;
    return best;
}

/// Square pillars `size` wide every `spacing` units from -`extent` to `extent` both ways: a
/// layout as symmetric as the grid, so that many places lie equally near two open cells.
std::vector<WallOutline> Pillars(float size, float spacing, float extent) {
    std::vector<WallOutline> walls;
    for (float y = -extent; y <= extent; y += spacing)
        for (float x = -extent; x <= extent; x += spacing) walls.push_back(Box({x - size / 2, y - size / 2}, {x + size / 2, y + size / 2}));
    return walls;
}

TEST(RollingGrid, NearestOpenCellIsTheNearestOfTheWholeSquareWithTiesToTheLastInRowOrder) {
    struct Case {
        std::string name;
        std::vector<WallOutline> walls;
        float ball;
        int cellsPerBall;
    };
    const Case cases[] = {
        {"room with a door", Room(false), 0.2f, 10},
        {"pillars, fine grid", Pillars(0.1f, 0.5f, 1.5f), 0.2f, 10},
        {"pillars, coarse grid", Pillars(0.15f, 0.4f, 1.2f), 0.25f, 5},
        {"one thick wall", {Box({-1, -0.3f}, {1, 0.3f})}, 0.2f, 4},
    };
    for (const Case& c : cases) {
        const RollingGrid grid(c.walls, c.ball, c.cellsPerBall);
        const float half = grid.CellSize() / 2;
        int asked = 0, ties = 0, found = 0;
        // Cell centres, the middles of their sides and their corners, over the whole grid and
        // a little beyond it (where the cell at a place is clamped to the grid).
        for (int y = -3; y < grid.Height() + 3; y += 3)
            for (int x = -3; x < grid.Width() + 3; x += 4)
                for (const Vector2 offset : {Vector2{0, 0}, Vector2{half, 0}, Vector2{0, half}, Vector2{half, half}, Vector2{-half, half}})
                    for (const float reach : {0.5f * c.ball, c.ball, 2.3f * c.ball}) {
                        const Vector2 point = grid.CentreOf({x, y}) + offset;
                        const std::optional<GridCell> expected = ScanForNearestOpenCell(grid, point, reach, ties);
                        const std::optional<GridCell> nearest = grid.NearestOpenCell(point, reach);
                        ++asked;
                        if (expected) ++found;
                        ASSERT_EQ(nearest.has_value(), expected.has_value()) << c.name << " at " << point.x << ", " << point.y << " within " << reach;
                        if (expected) {
                            ASSERT_EQ(nearest->x, expected->x) << c.name << " at " << point.x << ", " << point.y << " within " << reach;
                            ASSERT_EQ(nearest->y, expected->y) << c.name << " at " << point.x << ", " << point.y << " within " << reach;
                        }
                    }
        // The places must include cells with no open cell in reach, and ties.
        EXPECT_LT(found, asked) << c.name;
        EXPECT_GT(ties, 0) << c.name;
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
