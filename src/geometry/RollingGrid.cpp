#include "geometry/RollingGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

// Chamfer weights of a straight and a diagonal step (7 / 5 is within 1% of the square root of
// 2): ways out in any direction are measured at most 8% long, not up to 41% as with straight
// steps alone.
constexpr std::int32_t kStraightStep = 5, kDiagonalStep = 7;

struct Neighbour {
    int dx, dy;
    std::int32_t weight;
};
constexpr std::array<Neighbour, 8> kNeighbours{{{1, 0, kStraightStep},
                                                 {-1, 0, kStraightStep},
                                                 {0, 1, kStraightStep},
                                                 {0, -1, kStraightStep},
                                                 {1, 1, kDiagonalStep},
                                                 {-1, 1, kDiagonalStep},
                                                 {1, -1, kDiagonalStep},
                                                 {-1, -1, kDiagonalStep}}};

}  // namespace

OutsideDistances::OutsideDistances(int width, int height, float cellSize, std::vector<std::int32_t> steps)
    : width_(width), height_(height), cellSize_(cellSize), steps_(std::move(steps)) {}

std::int32_t OutsideDistances::StepsAt(GridCell cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= width_ || cell.y >= height_) return -1;
    return steps_[static_cast<size_t>(cell.y) * static_cast<size_t>(width_) + static_cast<size_t>(cell.x)];
}

float OutsideDistances::At(GridCell cell) const {
    const std::int32_t steps = StepsAt(cell);
    return steps < 0 ? -1.0f : static_cast<float>(steps) * cellSize_ / static_cast<float>(kStraightStep);
}

RollingGrid::RollingGrid(const std::vector<WallOutline>& outlines, float ballDiameter, int cellsPerBall) {
    Vector2 lo{0, 0}, hi{0, 0};
    for (const auto& o : outlines) {
        lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)};
        hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)};
    }
    cellSize_ = std::max(ballDiameter / static_cast<float>(std::max(1, cellsPerBall)), std::max(hi.x - lo.x, hi.y - lo.y) / 4000);
    const float clearance = ballDiameter * 0.5f + cellSize_ * 0.70711f;
    // The border of open cells: beyond the reach of every wall.
    const float margin = clearance + 2 * cellSize_;
    origin_ = lo - Vector2{margin, margin};
    hi = hi + Vector2{margin, margin};
    width_ = static_cast<int>(std::ceil((hi.x - origin_.x) / cellSize_)) + 1;
    height_ = static_cast<int>(std::ceil((hi.y - origin_.y) / cellSize_)) + 1;
    blocked_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    for (const auto& o : outlines) {
        const int x0 = std::max(0, static_cast<int>(std::floor((o.lo.x - clearance - origin_.x) / cellSize_)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil((o.hi.x + clearance - origin_.x) / cellSize_)));
        const int y0 = std::max(0, static_cast<int>(std::floor((o.lo.y - clearance - origin_.y) / cellSize_)));
        const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil((o.hi.y + clearance - origin_.y) / cellSize_)));
        for (int iy = y0; iy <= y1; ++iy)
            for (int ix = x0; ix <= x1; ++ix) {
                std::uint8_t& cell = blocked_[Index({ix, iy})];
                if (!cell && DistanceToOutline(CentreOf({ix, iy}), o) < clearance) cell = 1;
            }
    }
}

GridCell RollingGrid::CellAt(Vector2 point) const {
    const auto axis = [&](float value, float start, int count) {
        return std::clamp(static_cast<int>(std::lround((value - start) / cellSize_)), 0, count - 1);
    };
    return {axis(point.x, origin_.x, width_), axis(point.y, origin_.y, height_)};
}

Vector2 RollingGrid::CentreOf(GridCell cell) const {
    return origin_ + Vector2{cellSize_ * static_cast<float>(cell.x), cellSize_ * static_cast<float>(cell.y)};
}

std::optional<GridCell> RollingGrid::NearestOpenCell(Vector2 point, float maxDistance) const {
    // Nearest first: square rings of cells around the one at `point`, out to the reach of
    // `maxDistance`, until no cell of the next ring can be as near as the best so far. Of
    // cells equally near, the one furthest along in row-major order (greatest dy, then dx)
    // wins, so the answer is that of a scan of the whole square keeping the last nearest.
    const GridCell centre = CellAt(point);
    const int reach = static_cast<int>(std::ceil(maxDistance / cellSize_));
    const Vector2 offset = point - CentreOf(centre);
    const float off = std::max(std::fabs(offset.x), std::fabs(offset.y));  // can exceed half a cell off the grid
    // Room for rounding: a distance as computed may fall short of the true one by a few ulps
    // of the coordinates, and the grid (which holds the origin) is at most about 4,000 cells
    // across, so by under a thousandth of a cell; this allows fifty times that.
    const float slack = cellSize_ * 0.05f;
    std::optional<GridCell> best;
    int bestDx = 0, bestDy = 0;
    float bestDistance = maxDistance;
    for (int ring = 0; ring <= reach; ++ring) {
        // Every cell of this ring is `ring` cells from the centre's along one axis at least.
        if (static_cast<float>(ring) * cellSize_ - off > bestDistance + slack) break;
        for (int dy = -ring; dy <= ring; ++dy) {
            const int step = dy == -ring || dy == ring ? 1 : 2 * ring;  // the whole row, or its two ends
            for (int dx = -ring; dx <= ring; dx += step) {
                const GridCell cell{centre.x + dx, centre.y + dy};
                if (!IsOpen(cell)) continue;
                const float d = (CentreOf(cell) - point).Length();
                if (d < bestDistance || (d == bestDistance && (!best || dy > bestDy || (dy == bestDy && dx > bestDx)))) {
                    best = cell;
                    bestDistance = d;
                    bestDx = dx;
                    bestDy = dy;
                }
            }
        }
    }
    return best;
}

OutsideDistances RollingGrid::DistancesToOutside() const {
    // Dijkstra with a ring of buckets, one per pending distance modulo the longest step.
    std::vector<std::int32_t> steps(blocked_.size(), -1);
    std::array<std::vector<GridCell>, kDiagonalStep + 1> buckets;
    size_t pending = 0;
    auto reach = [&](GridCell cell, std::int32_t s) {
        steps[Index(cell)] = s;
        buckets[static_cast<size_t>(s) % buckets.size()].push_back(cell);
        ++pending;
    };
    for (int x = 0; x < width_; ++x)
        for (int y : {0, height_ - 1})
            if (IsOpen({x, y}) && steps[Index({x, y})] < 0) reach({x, y}, 0);
    for (int y = 1; y + 1 < height_; ++y)
        for (int x : {0, width_ - 1})
            if (IsOpen({x, y}) && steps[Index({x, y})] < 0) reach({x, y}, 0);
    for (std::int32_t current = 0; pending > 0; ++current) {
        auto& bucket = buckets[static_cast<size_t>(current) % buckets.size()];
        // A step is never shorter than kStraightStep, so nothing joins this bucket while it empties.
        while (!bucket.empty()) {
            const GridCell cell = bucket.back();
            bucket.pop_back();
            --pending;
            if (steps[Index(cell)] != current) continue;  // reached sooner since it was queued
            for (const Neighbour& n : kNeighbours) {
                const GridCell next{cell.x + n.dx, cell.y + n.dy};
                if (!IsOpen(next)) continue;
                std::int32_t& known = steps[Index(next)];
                if (known < 0 || current + n.weight < known) reach(next, current + n.weight);
            }
        }
    }
    return OutsideDistances(width_, height_, cellSize_, std::move(steps));
}

}  // namespace Tarnwick::Spindrop
