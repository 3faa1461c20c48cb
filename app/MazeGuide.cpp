#include "MazeGuide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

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

}  // namespace

MazeGuide::MazeGuide(const LevelObjectGeometry& geometry, float ballDiameter)
    : grid_(WallOutlines(geometry), ballDiameter, kCellsPerBall), distances_(grid_.DistancesToOutside()), ballDiameter_(ballDiameter) {}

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

GridCell MazeGuide::Roll(GridCell cell, Vector2 down, int maxMoves) const {
    // The height of a cell falls along `down`, so the lowest neighbour is the open one in the
    // direction that points most along it: rank the downhill directions once.
    struct Direction {
        int dx, dy;
        float fall;  // drop in height per cell size
    };
    std::array<Direction, 8> downhill{};
    size_t count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const float fall = down.x * static_cast<float>(dx) + down.y * static_cast<float>(dy);
            if ((dx == 0 && dy == 0) || fall <= 1e-6f) continue;
            size_t at = count++;  // insertion, steepest first
            for (; at > 0 && downhill[at - 1].fall < fall; --at) downhill[at] = downhill[at - 1];
            downhill[at] = {dx, dy, fall};
        }
    // A real ball does not creep along a nearly level wall: over every stretch of kStretch
    // moves the roll must fall by at least kLeastSlope of the way it went, or the ball stays at
    // the stretch's start.
    constexpr int kStretch = 5;
    constexpr float kLeastSlope = 0.3f;  // about 17 degrees
    std::array<GridCell, kStretch + 1> recent{};  // cells after the last moves, by move number modulo kStretch + 1
    recent[0] = cell;
    for (int moves = 1; moves <= maxMoves; ++moves) {
        const Direction* taken = nullptr;
        for (size_t i = 0; i < count && !taken; ++i)
            if (grid_.IsOpen({cell.x + downhill[i].dx, cell.y + downhill[i].dy})) taken = &downhill[i];
        if (!taken) return cell;  // at rest
        const GridCell lowest{cell.x + taken->dx, cell.y + taken->dy};
        if (moves >= kStretch) {
            const GridCell from = recent[static_cast<size_t>(moves - kStretch) % recent.size()];
            const Vector2 went{static_cast<float>(lowest.x - from.x), static_cast<float>(lowest.y - from.y)};
            if (Vector2::Dot(down, went) < kLeastSlope * went.Length()) return from;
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
    struct Node {
        GridCell cell;
        int steps;   // net steps turned, counter-clockwise positive
        int depth;   // steps taken to get here
        int parent;  // index of the node one step before; -1 for the start
    };
    const int movesPerStep = std::max(1, static_cast<int>(std::lround(search.rollPerStep / grid_.CellSize())));
    const int turnSteps = std::max(1, static_cast<int>(std::lround(360.0f / search.stepDegrees)));
    auto key = [&](const Node& n) {
        const int pose = ((n.steps % turnSteps) + turnSteps) % turnSteps;
        return (static_cast<std::uint64_t>(n.cell.y) * static_cast<std::uint64_t>(grid_.Width()) + static_cast<std::uint64_t>(n.cell.x)) *
                   static_cast<std::uint64_t>(turnSteps) +
               static_cast<std::uint64_t>(pose);
    };
    std::vector<Node> nodes{{*start, 0, 0, -1}};
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(static_cast<size_t>(search.budget) + 3);
    seen.insert(key(nodes[0]));
    nodes.reserve(static_cast<size_t>(search.budget) + 3);
    size_t best = 0;
    float bestScore = distances_.At(nodes[0].cell);
    for (size_t next = 0; next < nodes.size() && nodes.size() < static_cast<size_t>(search.budget) && bestScore > 0; ++next) {
        // Turning first: of two ways that do as well, the one that does not wait.
        for (const int direction : {1, -1, 0}) {
            const Node& from = nodes[next];
            const int steps = from.steps + direction;
            // The maze turning one way turns gravity the other way in the maze's plane.
            const Vector2 downThen = Turned(down, -search.stepDegrees * static_cast<float>(steps));
            Node node{Roll(from.cell, downThen, movesPerStep), steps, from.depth + 1, static_cast<int>(next)};
            if (!seen.insert(key(node)).second) continue;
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
