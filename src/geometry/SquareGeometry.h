#pragma once
// Walls of a square level object: an N × N grid of cells (N = gridMiddleSize + 2 × gridOuterSize)
// covering x from -S to S and y from S down to -S (S = squareLevelSize, cell size c = 2S / N).
// Vertical grid line i lies at x = -S + c × i (0 at the left), horizontal grid line j at
// y = S - c × j (0 at the top). Vertical segment (i, j) runs on line i through cell row j;
// horizontal segment (i, j) runs on line j through cell column i. The middle block of
// gridMiddleSize × gridMiddleSize cells is an open room: the segments strictly inside it are
// never built, whatever the level file says; its border is built like any other segment.
// A piece is 2w thick and reaches w beyond both ends of its segment, so joints overlap.

#include "geometry/GeometrySettings.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// Whether vertical segment (line `line`, row `row`) lies strictly inside the middle room.
bool IsVerticalSegmentInsideRoom(int line, int row, int middleSize, int outerSize);
/// Whether horizontal segment (column `column`, line `line`) lies strictly inside the middle room.
bool IsHorizontalSegmentInsideRoom(int column, int line, int middleSize, int outerSize);

/// Pieces in creation order: for each column i, for each row j: vertical segment (i, j), the
/// right border (N, j) when i is the last column, horizontal segment (i, j), the bottom border
/// (i, N) when j is the last row. All are children of the main level object; outsideColliderSize
/// is S√2 (the distance from the centre to a corner) and activeLevelOffset stays zero.
LevelObjectGeometry BuildSquareLevelObject(const LevelData& levelData, const GeometrySettings& settings);

}  // namespace Tarnwick::Spindrop
