#include "geometry/MazeGenerator.h"

#include <algorithm>
#include <numeric>

#include "engine/base/RandomSequence.h"
#include "engine/io/StateWriter.h"
#include "geometry/MazePockets.h"
#include "geometry/LevelValidation.h"
#include "geometry/SquareGeometry.h"
#include "geometry/TriangleGeometry.h"

namespace Tarnwick::Spindrop {

namespace {

constexpr int kOutside = MazeWall::kOutside;

/// Union-find over the cells, joining the cells of the spawn region.
class CellSets {
public:
    explicit CellSets(int count) : parent_(static_cast<size_t>(count)) { std::iota(parent_.begin(), parent_.end(), 0); }
    int Find(int cell) {
        while (Parent(cell) != cell) cell = Parent(cell) = Parent(Parent(cell));  // path halving
        return cell;
    }
    void Join(int a, int b) { parent_[static_cast<size_t>(Find(a))] = Find(b); }

private:
    int& Parent(int cell) { return parent_[static_cast<size_t>(cell)]; }
    std::vector<int> parent_;
};

size_t Pick(engine::RandomSequence& random, size_t count) { return static_cast<size_t>(random.Below(count)); }

/// Takes one of `walls` at random, a wall no ball rests on while the maze stands as built where
/// there is one: an opening in such a floor empties its cells before the player turns at all.
size_t TakeWall(engine::RandomSequence& random, const MazeGraph& graph, std::vector<size_t>& walls) {
    std::vector<size_t> offFloor;
    for (size_t k = 0; k < walls.size(); ++k)
        if (!graph.walls[walls[k]].floorOfA) offFloor.push_back(k);
    const size_t k = offFloor.empty() ? Pick(random, walls.size()) : offFloor[Pick(random, offFloor.size())];
    const size_t wall = walls[k];
    walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(k));
    return wall;
}

/// Gives every pocket (MazePockets.h) an opening outward, from a random cell of it; from the
/// outermost cells that is one more exit. Opening a pocket outward joins it to the stretch
/// beyond, which may itself be a pocket, so this runs until none is left.
void OpenPockets(const MazeGraph& graph, engine::RandomSequence& random, std::vector<bool>& removed) {
    for (std::vector<MazePocket> pockets; !(pockets = FindMazePockets(graph, removed)).empty();)
        for (MazePocket& pocket : pockets) {
            if (pocket.outwardWalls.empty()) return;  // cannot happen: every cell has a way outward
            removed[TakeWall(random, graph, pocket.outwardWalls)] = true;
        }
}

}  // namespace

MazeGraph ShapeMaze(LevelData::Type shape, int first, int second) {
    switch (shape) {
        case LevelData::Type::Circle: return CircleMaze(first, second);
        case LevelData::Type::Square: return SquareMaze(first, second);
        case LevelData::Type::Triangle: return TriangleMaze(first, second);
    }
    return {};
}

MazeGraph CircleMaze(int innerRings, int sections) {
    MazeGraph g;
    g.levelType = 0;
    g.counts = {{"numInnerRings", innerRings}, {"numStraightWalls", sections}};
    g.tableKeys = {"removedCircleSections", "removedStraightSections"};
    const int bands = innerRings + 1;
    g.numCells = 1 + bands * sections;  // cell 0 is the centre inside ring 0
    g.spawnCell = 0;
    auto cell = [&](int band, int section) { return 1 + band * sections + section; };
    g.cellNames = {"the centre"};
    for (int band = 0; band < bands; ++band)
        for (int j = 0; j < sections; ++j) g.cellNames.push_back("band " + std::to_string(band) + ", section " + std::to_string(j));
    for (int ring = 0; ring <= bands; ++ring)
        for (int j = 0; j < sections; ++j)
            g.walls.push_back({0, ring, j, ring == 0 ? 0 : cell(ring - 1, j), ring == bands ? kOutside : cell(ring, j), false});
    if (sections >= 2)  // with one section a radial wall has the same cell on both sides
        for (int band = 0; band < bands; ++band)
            for (int k = 0; k < sections; ++k)
                g.walls.push_back({1, band, k, cell(band, (k + sections - 1) % sections), cell(band, k), false});
    return g;
}

MazeGraph SquareMaze(int middle, int outer) {
    MazeGraph g;
    g.levelType = 1;
    g.counts = {{"gridMiddleSize", middle}, {"gridOuterSize", outer}};
    g.tableKeys = {"removedVertSections", "removedHorSections"};
    const int n = middle + 2 * outer;
    g.numCells = n * n;
    auto cell = [&](int column, int row) { return row * n + column; };
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column)
            g.cellNames.push_back("column " + std::to_string(column) + ", row " + std::to_string(row));
    g.spawnCell = cell(outer, outer);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j) {
            g.walls.push_back({0, i, j, i > 0 ? cell(i - 1, j) : kOutside, i < n ? cell(i, j) : kOutside,
                               IsVerticalSegmentInsideRoom(i, j, middle, outer)});
            g.walls.push_back({1, j, i, i > 0 ? cell(j, i - 1) : kOutside, i < n ? cell(j, i) : kOutside,
                               IsHorizontalSegmentInsideRoom(j, i, middle, outer), true});  // grid line 0 at the top
        }
    return g;
}

MazeGraph TriangleMaze(int inner, int outer) {
    MazeGraph g;
    g.levelType = 2;
    g.counts = {{"innerTriangleSize", inner}, {"numOuterTriangles", outer}};
    g.tableKeys = {"removedLeftWalls", "removedRightWalls", "removedBottomWalls"};
    const int n = 3 * outer + inner;
    // Row r holds n - r upward triangles and, between them, n - r - 1 downward ones.
    std::vector<int> upStart(static_cast<size_t>(n)), downStart(static_cast<size_t>(n));
    int next = 0;
    for (int r = 0; r < n; ++r) {
        upStart[static_cast<size_t>(r)] = next;
        next += n - r;
        downStart[static_cast<size_t>(r)] = next;
        next += n - r - 1;
    }
    g.numCells = next;
    auto up = [&](int r, int c) { return upStart[static_cast<size_t>(r)] + c; };
    auto down = [&](int r, int d) { return downStart[static_cast<size_t>(r)] + d; };
    auto upBand = [&](int r, int c) { return 1 + std::min({r, c, n - 1 - r - c}); };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n - r; ++c) {
            g.cellNames.push_back("row " + std::to_string(r) + ", upward triangle " + std::to_string(c));
            g.cellBands.push_back(upBand(r, c));
        }
        for (int d = 0; d + 1 < n - r; ++d) {
            g.cellNames.push_back("row " + std::to_string(r) + ", downward triangle " + std::to_string(d));
            // The band of its shallowest upward neighbour (left, right, above).
            g.cellBands.push_back(std::min({upBand(r, d), upBand(r, d + 1), r + 1 < n ? upBand(r + 1, d) : upBand(r, d)}));
        }
    }
    g.spawnCell = outer < n ? up(outer, std::min(outer, n - 2 * outer - 1)) : 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; r + c < n; ++c) {
            g.walls.push_back({0, r, r + c, up(r, c), c >= 1 ? down(r, c - 1) : kOutside,
                               IsTriangleSideInsideInner(TriangleSide::Left, r, c, n, inner, outer)});
            g.walls.push_back({1, r, r + c, up(r, c), c <= n - r - 2 ? down(r, c) : kOutside,
                               IsTriangleSideInsideInner(TriangleSide::Right, r, c, n, inner, outer)});
            g.walls.push_back({2, r, r + c, up(r, c), r >= 1 ? down(r - 1, c) : kOutside,
                               IsTriangleSideInsideInner(TriangleSide::Bottom, r, c, n, inner, outer), true});
        }
    return g;
}

int ExitCount(const MazeGraph& graph) {
    return static_cast<int>(std::count_if(graph.walls.begin(), graph.walls.end(), [](const MazeWall& w) {
        return !w.neverBuilt && (w.cellA == kOutside || w.cellB == kOutside);
    }));
}

std::vector<bool> CarveMaze(const MazeGraph& graph, std::uint64_t seed, int exits) {
    engine::RandomSequence random(seed);
    std::vector<bool> removed(graph.walls.size(), false);
    CellSets sets(graph.numCells);
    for (const MazeWall& w : graph.walls)
        if (w.neverBuilt && w.cellA != kOutside && w.cellB != kOutside) sets.Join(w.cellA, w.cellB);

    // Walls between two different regions, listed per region.
    std::vector<std::vector<size_t>> wallsOf(static_cast<size_t>(graph.numCells));
    std::vector<size_t> outerWalls;
    for (size_t i = 0; i < graph.walls.size(); ++i) {
        const MazeWall& w = graph.walls[i];
        if (w.neverBuilt) continue;
        if (w.cellA == kOutside || w.cellB == kOutside) {
            outerWalls.push_back(i);
            continue;
        }
        const int a = sets.Find(w.cellA), b = sets.Find(w.cellB);
        if (a == b) continue;
        wallsOf[static_cast<size_t>(a)].push_back(i);
        wallsOf[static_cast<size_t>(b)].push_back(i);
    }

    std::vector<bool> visited(static_cast<size_t>(graph.numCells), false);
    std::vector<int> path{sets.Find(graph.spawnCell)};
    visited[static_cast<size_t>(path.back())] = true;
    std::vector<std::pair<size_t, int>> choices;
    while (!path.empty()) {
        const int here = path.back();
        choices.clear();
        for (size_t i : wallsOf[static_cast<size_t>(here)]) {
            const MazeWall& w = graph.walls[i];
            const int other = sets.Find(w.cellA) == here ? sets.Find(w.cellB) : sets.Find(w.cellA);
            if (!visited[static_cast<size_t>(other)]) choices.emplace_back(i, other);
        }
        if (choices.empty()) {
            path.pop_back();
            continue;
        }
        const auto [wall, other] = choices[Pick(random, choices.size())];
        removed[wall] = true;
        visited[static_cast<size_t>(other)] = true;
        path.push_back(other);
    }

    // Loops instead of dead ends: a ball that rolls into a dead end must be turned back the way
    // it came, which a player who does not plan rarely does. Every dead end gets a second
    // opening, to another dead end where there is one (that mends two at once), so the maze
    // keeps its corridors but a ball always has a way on.
    std::vector<int> openings(static_cast<size_t>(graph.numCells), 0);
    for (size_t i = 0; i < graph.walls.size(); ++i)
        if (removed[i]) {
            ++openings[static_cast<size_t>(sets.Find(graph.walls[i].cellA))];
            ++openings[static_cast<size_t>(sets.Find(graph.walls[i].cellB))];
        }
    const int spawn = sets.Find(graph.spawnCell);
    std::vector<int> deadEnds;
    for (int cell = 0; cell < graph.numCells; ++cell)
        if (sets.Find(cell) == cell && cell != spawn && openings[static_cast<size_t>(cell)] == 1) deadEnds.push_back(cell);
    for (size_t k = deadEnds.size(); k > 1; --k) std::swap(deadEnds[k - 1], deadEnds[Pick(random, k)]);  // a random order
    for (int cell : deadEnds) {
        if (openings[static_cast<size_t>(cell)] != 1) continue;  // mended with another
        std::vector<std::pair<size_t, int>> closed, toDeadEnds;
        for (size_t i : wallsOf[static_cast<size_t>(cell)]) {
            if (removed[i]) continue;
            const MazeWall& w = graph.walls[i];
            const int other = sets.Find(w.cellA) == cell ? sets.Find(w.cellB) : sets.Find(w.cellA);
            closed.emplace_back(i, other);
            if (other != spawn && openings[static_cast<size_t>(other)] == 1) toDeadEnds.emplace_back(i, other);
        }
        const auto& from = toDeadEnds.empty() ? closed : toDeadEnds;
        if (from.empty()) continue;
        const auto [wall, other] = from[Pick(random, from.size())];
        removed[wall] = true;
        ++openings[static_cast<size_t>(cell)];
        ++openings[static_cast<size_t>(other)];
    }

    // The spawn region holds every ball at the start: with one way out of it the balls queue at
    // a single gap. A quarter of its walls to the cells around it, at least two, are opened.
    std::vector<size_t> spawnWalls;
    size_t spawnOpen = 0;
    for (size_t i : wallsOf[static_cast<size_t>(spawn)]) {
        if (removed[i])
            ++spawnOpen;
        else
            spawnWalls.push_back(i);
    }
    const size_t spawnWanted = std::max<size_t>(2, (spawnWalls.size() + spawnOpen) / 4);
    for (; spawnOpen < spawnWanted && !spawnWalls.empty(); ++spawnOpen) removed[TakeWall(random, graph, spawnWalls)] = true;

    for (int e = 0; e < exits && !outerWalls.empty(); ++e) removed[TakeWall(random, graph, outerWalls)] = true;
    OpenPockets(graph, random, removed);
    return removed;
}

std::string WriteLevelFile(const MazeGraph& graph, const std::vector<bool>& removed, const std::string& generatedBy) {
    std::vector<std::vector<std::pair<int, int>>> entries(graph.tableKeys.size());
    for (size_t i = 0; i < graph.walls.size(); ++i)
        if (removed[i]) entries[static_cast<size_t>(graph.walls[i].table)].emplace_back(graph.walls[i].row, graph.walls[i].column);
    engine::StateWriter out;
    out.BeginObject();
    out.Field("levelType", graph.levelType);
    for (const auto& [key, value] : graph.counts) out.Field(key, value);
    for (size_t t = 0; t < graph.tableKeys.size(); ++t) {
        std::sort(entries[t].begin(), entries[t].end());
        std::string list;
        for (const auto& [row, column] : entries[t])
            list += (list.empty() ? "" : "_") + std::to_string(row) + "_" + std::to_string(column);
        out.Field(graph.tableKeys[t], list);
    }
    out.Field("generatedBy", generatedBy);
    out.EndObject();
    return out.Text() + "\n";
}

GeneratedMaze GenerateMaze(LevelData::Type shape, int first, int second, std::uint64_t seed, int exits,
                           const GeometrySettings& settings, const BallSettings& balls, const std::string& generatedBy) {
    const MazeGraph graph = ShapeMaze(shape, first, second);
    if (graph.numCells < 2) return {{}, {"these sizes make no maze"}};
    if (exits < 1 || exits > ExitCount(graph))
        return {{}, {"a maze of these sizes takes 1 to " + std::to_string(ExitCount(graph)) + " exits"}};
    std::string text = WriteLevelFile(graph, CarveMaze(graph, seed, exits), generatedBy);
    std::vector<std::string> problems = ValidateLevel(LevelData::FromText("generated maze", text), settings, balls);
    if (!problems.empty()) return {{}, std::move(problems)};
    return {std::move(text), {}};
}

}  // namespace Tarnwick::Spindrop
