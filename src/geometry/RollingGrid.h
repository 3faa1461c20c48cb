#pragma once
// Where the centre of a ball can be in a maze's plane: a grid of square cells (a tenth of a
// ball wide unless asked otherwise) over the main level object's XY plane. A cell is open when
// no wall comes closer to its centre than a ball radius plus half a cell diagonal, so a ball
// centred anywhere in an open cell touches no wall, and every step between two open neighbours
// (sideways or diagonal, the way passing through the corner the two cells share) is room for a
// whole ball. An opening is therefore open on the grid only when it is wider than a ball by a
// seventh to a quarter of the ball's diameter with cells a tenth of a ball wide (coarser cells
// ask for more), depending on how it lies on the grid: the grid never lets a ball through where
// it does not fit.
//
// A border of open cells runs around everything: a ball that reaches it is beyond every wall.
// DistancesToOutside floods the open cells from that border, giving for each cell the length of
// the shortest way out; the level check asks whether the spawn region has one, the autoplay bot
// measures with it how far along its way out a ball is.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "geometry/WallOutline.h"

namespace Tarnwick::Spindrop {

/// One cell of a RollingGrid, by column and row (0, 0 at the lowest x and y).
struct GridCell {
    int x = 0, y = 0;
    bool operator==(const GridCell&) const = default;
};

/// Per open cell of a RollingGrid, the length of the shortest way to the grid's border.
class OutsideDistances {
public:
    OutsideDistances(int width, int height, float cellSize, std::vector<std::int32_t> steps);

    /// Length of the shortest way out from `cell` (units, along straight and diagonal steps, so
    /// at most 8% longer than the way itself); negative when the cell is blocked, off the grid,
    /// or has no way out.
    float At(GridCell cell) const;
private:
    std::int32_t StepsAt(GridCell cell) const;

    int width_, height_;
    float cellSize_;
    std::vector<std::int32_t> steps_;  // per cell, row by row: chamfer steps to the border, -1 for none
};

class RollingGrid {
public:
    /// The grid of the walls `outlines` (main level object space) for balls of `ballDiameter`
    /// (units): `cellsPerBall` cells across a ball, but no finer than 4000 cells across the
    /// walls, since a coarser grid only asks for wider openings.
    RollingGrid(const std::vector<WallOutline>& outlines, float ballDiameter, int cellsPerBall = 10);

    int Width() const { return width_; }    ///< cells along x
    int Height() const { return height_; }  ///< cells along y
    float CellSize() const { return cellSize_; }  ///< side of a cell (units)

    /// Whether `cell` is on the grid.
    bool Contains(GridCell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_; }
    /// Whether a ball centred anywhere in `cell` is clear of every wall (false off the grid).
    bool IsOpen(GridCell cell) const { return Contains(cell) && !blocked_[Index(cell)]; }
    /// The cell whose centre is nearest to `point` (units), clamped to the grid.
    GridCell CellAt(engine::Vector2 point) const;
    /// Centre of `cell` (units).
    engine::Vector2 CentreOf(GridCell cell) const;
    /// The open cell whose centre is nearest to `point`, within `maxDistance` units of it; none
    /// when there is no such cell (a ball pressed against a wall sits just outside the open cells).
    std::optional<GridCell> NearestOpenCell(engine::Vector2 point, float maxDistance) const;

    /// The flood fill from the border over the open cells.
    OutsideDistances DistancesToOutside() const;

private:
    size_t Index(GridCell cell) const { return static_cast<size_t>(cell.y) * static_cast<size_t>(width_) + static_cast<size_t>(cell.x); }

    engine::Vector2 origin_;  // centre of cell (0, 0)
    float cellSize_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> blocked_;  // per cell, row by row
};

}  // namespace Tarnwick::Spindrop
