#include "bot/MazeGuide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "bot/KeyTable.h"
#include "geometry/WallOutline.h"

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

// Cells across a ball: half as fine as the level check's grid, so plans look further for the
// same work. Openings then count as open only when wider than a ball by up to half a ball; the
// shipped levels' narrowest are about 1.6 balls wide.
constexpr int kCellsPerBall = 5;

/// `v` turned by `degrees`, counter-clockwise positive.
Vector2 Turned(Vector2 v, float degrees) {
    const float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// A state of the plan search: the ball in `cell` with the maze turned `steps` from the start.
struct Node {
    GridCell cell;
    int steps;   // net steps turned, counter-clockwise positive
    int pose;    // steps modulo a whole turn, in [0, turnSteps)
    int depth;   // steps taken to get here
    int parent;  // index of the node one step before; -1 for the start
};

/// The plan search's working lists, kept from one plan to the next: a plan allocates, and
/// touches fresh memory, only when it needs more room than any before it on its thread.
struct SearchRoom {
    std::vector<Node> nodes;
    KeyTable<std::monostate> seen{0};  // the states reached: cells at poses
    KeyTable<GridCell> rolled{0};      // by cell and net steps: where the ball rolls
};

/// The bit of the neighbour (`dx`, `dy`) in a cell's set of open neighbours.
std::uint8_t NeighbourBit(int dx, int dy) {
    const int n = (dy + 1) * 3 + (dx + 1);  // 4 is the cell itself
    return static_cast<std::uint8_t>(1u << (n < 4 ? n : n - 1));
}

}  // namespace

MazeGuide::MazeGuide(const LevelObjectGeometry& geometry, float ballDiameter)
    : grid_(WallOutlines(geometry), ballDiameter, kCellsPerBall), distances_(grid_.DistancesToOutside()), ballDiameter_(ballDiameter) {
    // The open cells with a frame of blocked ones around the grid, so that every neighbour is
    // a fixed step away in the list.
    const int width = grid_.Width(), height = grid_.Height(), framedWidth = width + 2;
    std::vector<std::uint8_t> framed(static_cast<size_t>(framedWidth) * static_cast<size_t>(height + 2), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) framed[static_cast<size_t>((y + 1) * framedWidth + x + 1)] = grid_.IsOpen({x, y}) ? 1 : 0;
    std::array<std::ptrdiff_t, 8> offsets{};
    std::array<std::uint8_t, 8> bits{};
    size_t count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                offsets[count] = dy * framedWidth + dx;
                bits[count++] = NeighbourBit(dx, dy);
            }
    // A ball only ever rolls from open cells; blocked ones keep no open neighbours.
    openNeighbours_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* at = &framed[static_cast<size_t>((y + 1) * framedWidth + x + 1)];
            if (!*at) continue;
            std::uint8_t open = 0;
            for (size_t i = 0; i < offsets.size(); ++i)
                if (at[offsets[i]]) open |= bits[i];
            openNeighbours_[Index({x, y})] = open;
        }
}

std::optional<GridCell> MazeGuide::CellOf(Vector2 point) const {
    const GridCell cell = grid_.CellAt(point);
    if (grid_.IsOpen(cell)) return cell;
    // Open cells keep a ball radius plus half a cell diagonal from the walls; half a ball more
    // covers a ball squeezed a little into a wall by its neighbours.
    return grid_.NearestOpenCell(point, ballDiameter_);
}

std::optional<float> MazeGuide::DistanceOut(Vector2 point) const {
    const std::optional<GridCell> cell = CellOf(point);
    if (!cell) return std::nullopt;
    const float distance = distances_.At(*cell);
    if (distance < 0) return std::nullopt;
    return distance;
}

MazeGuide::Slope MazeGuide::SlopeOf(Vector2 down) {
    // The height of a cell falls along `down`, so the lowest neighbour is the open one in the
    // direction that points most along it: rank the downhill directions.
    Slope slope;
    slope.down = down;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const float fall = down.x * static_cast<float>(dx) + down.y * static_cast<float>(dy);
            if ((dx == 0 && dy == 0) || fall <= 1e-6f) continue;
            size_t at = slope.count++;  // insertion, steepest first
            for (; at > 0 && slope.downhill[at - 1].fall < fall; --at) slope.downhill[at] = slope.downhill[at - 1];
            slope.downhill[at] = {dx, dy, fall, NeighbourBit(dx, dy)};
        }
    return slope;
}

GridCell MazeGuide::Roll(GridCell cell, const Slope& slope, int maxMoves) const {
    // A real ball does not creep along a nearly level wall: over every stretch of kStretch
    // moves the roll must fall by at least kLeastSlope of the way it went, or the ball stays at
    // the stretch's start.
    constexpr int kStretch = 5;
    constexpr float kLeastSlope = 0.3f;  // about 17 degrees
    std::array<GridCell, kStretch + 1> recent{};  // cells after the last moves, by move number modulo kStretch + 1
    recent[0] = cell;
    for (int moves = 1; moves <= maxMoves; ++moves) {
        const std::uint8_t open = openNeighbours_[Index(cell)];
        const Direction* taken = nullptr;
        for (size_t i = 0; i < slope.count && !taken; ++i)
            if (open & slope.downhill[i].bit) taken = &slope.downhill[i];
        if (!taken) return cell;  // at rest
        const GridCell lowest{cell.x + taken->dx, cell.y + taken->dy};
        if (moves >= kStretch) {
            const GridCell from = recent[static_cast<size_t>(moves - kStretch) % recent.size()];
            const Vector2 went{static_cast<float>(lowest.x - from.x), static_cast<float>(lowest.y - from.y)};
            if (Vector2::Dot(slope.down, went) < kLeastSlope * went.Length()) return from;
        }
        cell = lowest;
        recent[static_cast<size_t>(moves) % recent.size()] = cell;
        if (cell.x == 0 || cell.y == 0 || cell.x == grid_.Width() - 1 || cell.y == grid_.Height() - 1) return cell;  // out
    }
    return cell;
}

std::optional<MazeGuide::Plan> MazeGuide::BestPlan(Vector2 point, Vector2 down, const Search& search) const {
    const std::optional<GridCell> start = CellOf(point);
    if (!start || distances_.At(*start) < 0) return std::nullopt;
    // A breadth-first search over steps of turning one way, the other way or holding still,
    // with the ball where the steps so far have rolled it. Poses a whole turn apart with the
    // ball in the same cell are the same state.
    const int movesPerStep = std::max(1, static_cast<int>(std::lround(search.rollPerStep / grid_.CellSize())));
    const int turnSteps = std::max(1, static_cast<int>(std::lround(360.0f / search.stepDegrees)));
    auto key = [&](const Node& n) {
        return static_cast<std::uint64_t>(Index(n.cell)) * static_cast<std::uint64_t>(turnSteps) + static_cast<std::uint64_t>(n.pose);
    };
    // Every node turned `steps` from the start tilts the grid the same way, and many nodes
    // roll the ball from the same cell turned the same: both are worked out once per plan.
    std::vector<Slope> slopes;  // by net steps 0, -1, 1, -2, 2, ...
    auto slopeAt = [&](int steps) -> const Slope& {
        const size_t at = steps < 0 ? static_cast<size_t>(-2 * steps - 1) : static_cast<size_t>(2 * steps);
        while (slopes.size() <= at) {
            const int n = slopes.size() % 2 ? -static_cast<int>((slopes.size() + 1) / 2) : static_cast<int>(slopes.size() / 2);
            // The maze turning one way turns gravity the other way in the maze's plane.
            slopes.push_back(SlopeOf(Turned(down, -search.stepDegrees * static_cast<float>(n))));
        }
        return slopes[at];
    };
    thread_local SearchRoom room;
    KeyTable<GridCell>& rolled = room.rolled;
    rolled.Clear();
    auto rollFrom = [&](GridCell cell, int steps) {
        const auto [known, added] = rolled.Insert(static_cast<std::uint64_t>(Index(cell)) << 32 | static_cast<std::uint32_t>(steps));
        if (added) *known = Roll(cell, slopeAt(steps), movesPerStep);
        return *known;
    };
    std::vector<Node>& nodes = room.nodes;
    nodes.assign(1, {*start, 0, 0, 0, -1});
    KeyTable<std::monostate>& seen = room.seen;
    seen.Clear();
    seen.Insert(key(nodes[0]));
    nodes.reserve(static_cast<size_t>(search.budget) + 3);
    size_t best = 0;
    float bestScore = distances_.At(nodes[0].cell);
    for (size_t next = 0; next < nodes.size() && nodes.size() < static_cast<size_t>(search.budget) && bestScore > 0; ++next) {
        // Turning first: of two ways that do as well, the one that does not wait.
        for (const int direction : {1, -1, 0}) {
            const Node& from = nodes[next];
            const int steps = from.steps + direction;
            const int pose = from.pose + direction == turnSteps ? 0 : from.pose + direction < 0 ? turnSteps - 1 : from.pose + direction;
            Node node{rollFrom(from.cell, steps), steps, pose, from.depth + 1, static_cast<int>(next)};
            if (!seen.Insert(key(node)).second) continue;
            nodes.push_back(node);
            const float score = distances_.At(node.cell) + search.costPerStep * static_cast<float>(node.depth);
            if (score < bestScore) {
                bestScore = score;
                best = nodes.size() - 1;
            }
        }
    }
    Plan plan;
    plan.distanceOut = distances_.At(nodes[best].cell);
    for (int at = static_cast<int>(best); nodes[static_cast<size_t>(at)].parent >= 0; at = nodes[static_cast<size_t>(at)].parent) {
        const Node& n = nodes[static_cast<size_t>(at)];
        plan.steps.push_back(n.steps - nodes[static_cast<size_t>(n.parent)].steps);
        plan.ballAt.push_back(grid_.CentreOf(n.cell));
    }
    std::reverse(plan.steps.begin(), plan.steps.end());
    std::reverse(plan.ballAt.begin(), plan.ballAt.end());
    return plan;
}

}  // namespace Tarnwick::Spindrop
