#pragma once
// The autoplay bot's map of one level object: how far the way out is from every place a ball
// can be in the maze, and where a ball goes as the maze turns. Made once per level object from
// the same walls the game builds (LevelObjectGeometry), on the grid the level check uses
// (RollingGrid), so the bot plans with exactly the openings a ball fits through.
//
// Turning the maze turns gravity the other way in the maze's plane, and a ball rolls downhill
// along the walls, a little way for every step the maze turns. BestTurn searches the ways of
// turning, step by step, either way, back, or holding still, with the ball where the steps so
// far have rolled it: so it sees a ball lifted by a wall as the maze turns, sliding off it at
// the top and dropping through an opening, and a turn made in time to send a ball that just
// came through an opening on the right way. It picks the way that brings the ball nearest the
// outside.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "geometry/LevelObjectGeometry.h"
#include "geometry/RollingGrid.h"

namespace Tarnwick::Spindrop {

class MazeGuide {
public:
    /// How BestTurn looks ahead.
    struct Search {
        float stepDegrees = 5;         ///< turn of the maze per step
        float rollPerStep = 0.125f;    ///< units a ball rolls, at most, while the maze turns one step
        int budget = 3000;             ///< poses looked at, at most
        float costPerStep = 0.01f;     ///< units of way out that one step (of turning or of holding) is worth
    };
    /// A way of turning the maze, step by step, and where it takes the ball.
    struct Plan {
        std::vector<int> steps;               ///< per step: +1 turns counter-clockwise, -1 clockwise, 0 holds still
        std::vector<engine::Vector2> ballAt;  ///< where the ball is after each step (the maze's plane, units)
        float distanceOut = 0;                ///< length of the way out from where the ball is at the end (units)
    };

    /// The map of the walls of `geometry` for balls of `ballDiameter` (units).
    MazeGuide(const LevelObjectGeometry& geometry, float ballDiameter);

    /// Length of the way out for a ball centred at `point` (the main level object's XY plane,
    /// units); none when the ball has no way out or lies beyond the reach of the open cells.
    std::optional<float> DistanceOut(engine::Vector2 point) const;

    /// The way of turning the maze, found within `search`, after which a ball at `point`
    /// (`down`: unit direction of gravity in the maze's plane now) is nearest the outside,
    /// counting every step's cost; no steps when staying is best; none when the ball has no way out.
    std::optional<Plan> BestPlan(engine::Vector2 point, engine::Vector2 down, const Search& search) const;

private:
    /// A move from a cell to one of its eight neighbours that goes downhill.
    struct Direction {
        int dx, dy;
        float fall;         ///< drop in height per cell size
        std::uint8_t bit;   ///< the neighbour's bit in openNeighbours_
    };
    /// How gravity along `down` (the maze's plane) tilts the grid: the downhill moves, steepest first.
    struct Slope {
        engine::Vector2 down;
        std::array<Direction, 8> downhill{};
        size_t count = 0;
    };

    static Slope SlopeOf(engine::Vector2 down);
    /// The open cell that stands for a ball at `point`: a ball pressed against a wall has its
    /// centre a little outside the open cells.
    std::optional<GridCell> CellOf(engine::Vector2 point) const;
    /// Where a ball in `cell` gets, rolling downhill along `slope` through open cells for at most
    /// `maxMoves` moves from cell to cell.
    GridCell Roll(GridCell cell, const Slope& slope, int maxMoves) const;
    size_t Index(GridCell cell) const { return static_cast<size_t>(cell.y) * static_cast<size_t>(grid_.Width()) + static_cast<size_t>(cell.x); }

    RollingGrid grid_;
    OutsideDistances distances_;
    float ballDiameter_;
    // Per cell, row by row: a bit per open neighbour (Direction::bit), so a roll reads one byte
    // per move to find its way down.
    std::vector<std::uint8_t> openNeighbours_;
};

}  // namespace Tarnwick::Spindrop
