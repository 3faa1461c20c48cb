/*
 * Finds the parts of a maze from which no opening leads nearer the outside. DescribePockets turns
 * a level into a graph and a flag per removed wall, and FindMazePockets works on these in passes:
 * cells merge into regions, regions get a depth, regions of equal depth joined by openings merge
 * into stretches, and stretches with no opening to a lower depth or the outside become pockets.
 * The order matters, since each pass looks up its data under the roots that earlier joins settled.
 * A cell goes through regions first, and the result of that through stretches.
 */
#include "geometry/MazePockets.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace Tarnwick::Spindrop {

namespace {

// Takes the place of a cell number on the outer side of a wall, so it has to be ruled out before a
// Find, which uses its argument as an index.
constexpr int kOutside = MazeWall::kOutside;

/// Union-find over cells.
class Groups {
public:
    explicit Groups(int count) : parent_(static_cast<size_t>(count)) { std::iota(parent_.begin(), parent_.end(), 0); }
    // Climbs to the root and points each cell it visits at its grandparent, which shortens later
    // climbs. With 0 under 1, 1 under 2 and 2 under 3, Find(0) hangs 0 under 2, moves to 2 and
    // returns 3.
    int Find(int cell) {
        while (parent_[static_cast<size_t>(cell)] != cell) cell = parent_[static_cast<size_t>(cell)] = parent_[static_cast<size_t>(parent_[static_cast<size_t>(cell)])];
        return cell;
    }
    // The root of b's group survives, so anything stored under a's old root is no longer found;
    // joining a group with itself changes nothing.
    void Join(int a, int b) { parent_[static_cast<size_t>(Find(a))] = Find(b); }

private:
    std::vector<int> parent_;
};

// A wall's table number indexes this list, so the order within each shape matters. The pointers
// are good only as long as `d` is.
std::vector<const LevelData::RemovedWallTable*> TablesOf(const LevelData& d) {
    switch (d.LevelType()) {
        case LevelData::Type::Circle: return {&d.RemovedCircleWalls(), &d.RemovedStraightWalls()};
        case LevelData::Type::Square: return {&d.RemovedVerticalWalls(), &d.RemovedHorizontalWalls()};
        case LevelData::Type::Triangle: return {&d.RemovedLeftWalls(), &d.RemovedRightWalls(), &d.RemovedBottomWalls()};
    }
    return {};
}

MazeGraph GraphOf(const LevelData& d) {
    switch (d.LevelType()) {
        case LevelData::Type::Circle: return CircleMaze(d.NumInnerRings(), d.NumStraightWalls());
        case LevelData::Type::Square: return SquareMaze(d.GridMiddleSize(), d.GridOuterSize());
        case LevelData::Type::Triangle: return TriangleMaze(d.InnerTriangleSize(), d.NumOuterTriangles());
    }
    return {};
}

}  // namespace

std::vector<MazePocket> FindMazePockets(const MazeGraph& graph, const std::vector<bool>& removed) {
    // Cells joined by walls that are never built (the spawn region) count as one.
    Groups regions(graph.numCells);
    for (const MazeWall& w : graph.walls)
        if (w.neverBuilt && w.cellA != kOutside && w.cellB != kOutside) regions.Join(w.cellA, w.cellB);
    // Depth: the fewest walls between a region and the outside, whether they stand or not.
    std::vector<int> depth(static_cast<size_t>(graph.numCells), -1);
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(graph.numCells));
    std::deque<int> queue;
    for (const MazeWall& w : graph.walls) {
        if (w.neverBuilt) continue;
        if (w.cellA == kOutside || w.cellB == kOutside) {
            const int r = regions.Find(w.cellA == kOutside ? w.cellB : w.cellA);
            if (depth[static_cast<size_t>(r)] < 0) queue.push_back(r);
            depth[static_cast<size_t>(r)] = 1;
            continue;
        }
        const int a = regions.Find(w.cellA), b = regions.Find(w.cellB);
        neighbours[static_cast<size_t>(a)].push_back(b);
        neighbours[static_cast<size_t>(b)].push_back(a);
    }
    // Breadth first, so a region is first reached across the fewest walls. With A at the edge and
    // B behind it, A has depth 1 and B gets 2, even when the wall between them is removed.
    while (!queue.empty()) {
        const int r = queue.front();
        queue.pop_front();
        for (int n : neighbours[static_cast<size_t>(r)])
            if (depth[static_cast<size_t>(n)] < 0) {
                depth[static_cast<size_t>(n)] = depth[static_cast<size_t>(r)] + 1;
                queue.push_back(n);
            }
    }
    // Bands, where the graph has them, replace the counted depths: after a reset each region takes
    // the lowest band among its cells, so a region with cells in bands 3 and 2 gets 2.
    if (!graph.cellBands.empty()) {
        for (int cell = 0; cell < graph.numCells; ++cell) depth[static_cast<size_t>(regions.Find(cell))] = -1;
        for (int cell = 0; cell < graph.numCells; ++cell) {
            int& d = depth[static_cast<size_t>(regions.Find(cell))];
            const int band = graph.cellBands[static_cast<size_t>(cell)];
            if (d < 0 || band < d) d = band;
        }
    }
    // Stretches: regions of one depth joined by openings; and which of them open outward.
    Groups stretches(graph.numCells);
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        if (!removed[i] || w.neverBuilt || w.cellA == kOutside || w.cellB == kOutside) continue;
        const int a = regions.Find(w.cellA), b = regions.Find(w.cellB);
        if (depth[static_cast<size_t>(a)] == depth[static_cast<size_t>(b)]) stretches.Join(a, b);
    }
    // Needs a pass of its own: the flags are kept under stretch roots, which are final only once
    // every join is done.
    std::vector<bool> opensOutward(static_cast<size_t>(graph.numCells), false);
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        if (!removed[i] || w.neverBuilt) continue;
        for (const auto& [from, to] : {std::pair{w.cellA, w.cellB}, std::pair{w.cellB, w.cellA}}) {
            if (from == kOutside) continue;
            const int r = regions.Find(from);
            if (to == kOutside || depth[static_cast<size_t>(regions.Find(to))] < depth[static_cast<size_t>(r)])
                opensOutward[static_cast<size_t>(stretches.Find(r))] = true;
        }
    }
    const int spawn = regions.Find(graph.spawnCell);
    std::vector<int> pocketOf(static_cast<size_t>(graph.numCells), -1);  // per stretch
    std::vector<MazePocket> pockets;
    for (int cell = 0; cell < graph.numCells; ++cell) {
        const int r = regions.Find(cell);
        if (r == spawn || depth[static_cast<size_t>(r)] < 0) continue;
        const int s = stretches.Find(r);
        if (opensOutward[static_cast<size_t>(s)]) continue;
        if (pocketOf[static_cast<size_t>(s)] < 0) {
            pocketOf[static_cast<size_t>(s)] = static_cast<int>(pockets.size());
            pockets.push_back({depth[static_cast<size_t>(r)], {}, {}});
        }
        pockets[static_cast<size_t>(pocketOf[static_cast<size_t>(s)])].cells.push_back(cell);
    }
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        if (removed[i] || w.neverBuilt) continue;
        // Both directions are tried, but depth can fall in only one of them, so a wall is listed
        // at most once and walls between equal depths are left out.
        for (const auto& [from, to] : {std::pair{w.cellA, w.cellB}, std::pair{w.cellB, w.cellA}}) {
            if (from == kOutside) continue;
            const int r = regions.Find(from);
            const int pocket = pocketOf[static_cast<size_t>(stretches.Find(r))];
            if (pocket >= 0 && (to == kOutside || depth[static_cast<size_t>(regions.Find(to))] < depth[static_cast<size_t>(r)]))
                pockets[static_cast<size_t>(pocket)].outwardWalls.push_back(i);
        }
    }
    return pockets;
}

std::vector<bool> RemovedWalls(const MazeGraph& graph, const LevelData& levelData) {
    const auto tables = TablesOf(levelData);
    std::vector<bool> removed(graph.walls.size(), false);
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        // A wall whose table, row or column is out of range counts as standing; the casts turn a
        // negative number into a huge one, which fails the same comparison.
        if (static_cast<size_t>(w.table) >= tables.size()) continue;
        const auto& table = *tables[static_cast<size_t>(w.table)];
        if (static_cast<size_t>(w.row) < table.size() && static_cast<size_t>(w.column) < table[static_cast<size_t>(w.row)].size())
            removed[i] = table[static_cast<size_t>(w.row)][static_cast<size_t>(w.column)];
    }
    return removed;
}

std::string DescribePockets(const LevelData& levelData) {
    const MazeGraph graph = GraphOf(levelData);
    const std::vector<MazePocket> pockets = FindMazePockets(graph, RemovedWalls(graph, levelData));
    if (pockets.empty()) return {};
    constexpr size_t kNamed = 3;  // enough to find them on a preview
    std::string named;
    for (size_t p = 0; p < pockets.size() && p < kNamed; ++p) {
        std::string cells;
        for (int cell : pockets[p].cells) cells += (cells.empty() ? "" : " + ") + graph.cellNames[static_cast<size_t>(cell)];
        named += (p == 0 ? "" : "; ") + cells;
    }
    // Five pockets give three names and then "; and 2 more".
    if (pockets.size() > kNamed) named += "; and " + std::to_string(pockets.size() - kNamed) + " more";
    return "pocket: " + named + (pockets.size() == 1 ? " opens" : " open") +
           " to no cell nearer the outside, so balls that fall in stay while the maze turns";
}

}  // namespace Tarnwick::Spindrop
