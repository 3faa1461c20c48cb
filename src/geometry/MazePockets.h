#pragma once
// Pockets of a maze: places where balls wait while the maze turns. Turning brings every side of
// the maze to the bottom in turn, and a ball goes where gravity takes it, mostly outward: in a
// ring of cells at one depth from the outside (a circle's band, the square's or triangle's
// bands) it stays at the bottom, pressed against the ring's outer walls, which slide under it
// as the maze turns, so it leaves through every outward opening that passes along its stretch
// of the ring. A stretch (cells of one depth joined by openings) with no opening outward is a
// pocket: a ball in it gets out only when a wall lifts it over the top and it happens to drop
// through an inward opening, which turning back and forth rarely does.

#include <string>
#include <vector>

#include "geometry/MazeGenerator.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// A pocket: its cells (graph cell numbers), all of one depth.
struct MazePocket {
    int depth = 0;  ///< walls between its cells and the outside, at the least
    std::vector<int> cells;
    std::vector<size_t> outwardWalls;  ///< the standing walls (graph wall numbers) between it and cells nearer the outside
};

/// The pockets of `graph` with the walls flagged in `removed` left out (the spawn region is
/// none: it is where the balls start, not where they fall).
std::vector<MazePocket> FindMazePockets(const MazeGraph& graph, const std::vector<bool>& removed);

/// The removed walls of `levelData` (of a shape ShapeMaze knows) as flags over the walls of its graph.
std::vector<bool> RemovedWalls(const MazeGraph& graph, const LevelData& levelData);

/// The problem that the pockets of `levelData` make, naming the cells of the first few; "" when
/// it has none.
std::string DescribePockets(const LevelData& levelData);

}  // namespace Tarnwick::Spindrop
