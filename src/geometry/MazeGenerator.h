#pragma once
// Mazes over the cells of a level object for a player who turns without planning: every cell is
// joined to the spawn region, no cell is a dead end, and a few walls of the outer rim are opened
// as exits.
//
// A shape is described as a graph (MazeGraph): its cells, and every wall between two cells or
// between a cell and the outside, with the level-file table entry that leaves it out. Walls
// inside the spawn region, which are never built, join their cells into one. CarveMaze runs a
// randomised depth-first search from the spawn region (long winding corridors), then gives every
// dead end a second opening (loops), then opens the exits. The random numbers come from engine::RandomSequence, so a seed
// gives the same maze on every compiler and in the browser: the level tool and the game make the
// same file from it.

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

struct MazeWall {
    static constexpr int kOutside = -1;
    int table = 0;             ///< index into MazeGraph::tableKeys
    int row = 0, column = 0;   ///< the wall's entry in that table
    int cellA = 0, cellB = 0;  ///< the cells on either side (kOutside beyond the outer rim)
    bool neverBuilt = false;   ///< lies inside the spawn region
    bool floorOfA = false;     ///< lies under cellA while the maze stands as built: a ball there rests on it
};

struct MazeGraph {
    int levelType = 0;                                   ///< the "levelType" of the file
    std::vector<std::pair<std::string, int>> counts;     ///< count keys of the file with their values
    std::vector<std::string> tableKeys;                  ///< section pair list keys, one per table
    int numCells = 0;
    int spawnCell = 0;                                   ///< a cell of the spawn region
    std::vector<MazeWall> walls;
    std::vector<std::string> cellNames;                  ///< per cell, where it is ("band 1, section 4")
    /// Per cell, its band counted from the outside (1 the outermost), where the walls alone do not
    /// tell it: a triangle's downward cells lie a wall deeper than the upward ones of their band.
    /// Empty: a cell's band is the fewest walls between it and the outside.
    std::vector<int> cellBands;
};

/// The graph of a maze of `shape` with the level file's two counts: circle inner rings and
/// sections, square middle room and outer band, triangle inner size and outer bands.
MazeGraph ShapeMaze(LevelData::Type shape, int first, int second);
/// Band cells (b, j) around a centre cell; rings and radial walls as a circle level file.
MazeGraph CircleMaze(int innerRings, int sections);
/// An N × N grid around a middle room, N = middle + 2 × outer.
MazeGraph SquareMaze(int middle, int outer);
/// Upward and downward small triangles of N = 3 × outer + inner rows around the inner triangle.
MazeGraph TriangleMaze(int inner, int outer);

/// Which walls of `graph` to leave out: a spanning tree of the cells from the spawn region, a
/// second opening for every cell the tree leaves with one, and `exits` distinct walls to the outside. `exits` must not exceed ExitCount(graph).
std::vector<bool> CarveMaze(const MazeGraph& graph, std::uint64_t seed, int exits);
/// How many walls of `graph` lead to the outside.
int ExitCount(const MazeGraph& graph);

/// The level file of `graph` with the walls flagged in `removed` left out; `generatedBy` is
/// written under "generatedBy" (a key the game does not read) so the file can be made again.
std::string WriteLevelFile(const MazeGraph& graph, const std::vector<bool>& removed, const std::string& generatedBy);

/// A generated level file: its text when it passes ValidateLevel, otherwise the problems.
struct GeneratedMaze {
    std::string text;                   ///< the level file; "" when `problems` is not empty
    std::vector<std::string> problems;  ///< why the maze is not playable with these values, one line each
};
/// Carves the maze of `shape` and sizes `first`, `second` (as ShapeMaze) from `seed` with
/// `exits` exits (from 1 to ExitCount), and checks it with these designer values. The same
/// arguments make the same file everywhere.
GeneratedMaze GenerateMaze(LevelData::Type shape, int first, int second, std::uint64_t seed, int exits,
                           const GeometrySettings& settings, const BallSettings& balls, const std::string& generatedBy);

}  // namespace Tarnwick::Spindrop
