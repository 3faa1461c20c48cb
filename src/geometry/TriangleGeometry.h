#pragma once
// Walls of a triangle level object: an equilateral triangle of side 2T (T = triangleLevelSize)
// with corners (-T, -h), (T, -h) and (0, h), h = T × 0.8660254, cut into N = 3o + q rows of
// small upward-pointing triangles (o = numOuterTriangles, q = innerTriangleSize), N - r of them
// in row r counted from the bottom. Each small triangle (r, c) owns a left, a right and a
// bottom side; the level file addresses them with [r][r + c]. The hollow inner triangle (rows
// o to o + q - 1, columns o to N - r - o - 1) has no inner sides, whatever the level file says;
// its outline is built like any other side. Slanted sides are cut horizontally at their lower
// end and parallel to the other slanted side at their upper end, bottom sides parallel to the
// slanted sides, so that walls meet cleanly at the corners.
//
// The pieces are children of "triangle-container", which sits at activeLevelOffset = (0, h/3, 0)
// inside the main level object so that the triangle's centroid lies on the axis the player
// turns it about. The assembly creates that container for every triangle level object.

#include "geometry/GeometrySettings.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// The three sides a small triangle owns.
enum class TriangleSide { Left, Right, Bottom };

/// Whether `side` of small triangle (`row`, `column`) lies strictly inside the inner triangle
/// of a board of `numRows` rows and is never built.
bool IsTriangleSideInsideInner(TriangleSide side, int row, int column, int numRows, int innerSize, int outerBands);

/// Pieces in creation order: for each row r from the bottom, for each column c from the left:
/// the left, right and bottom side of small triangle (r, c). outsideColliderSize is the
/// circumradius h × 4 / 3 and activeLevelOffset (0, h / 3, 0).
LevelObjectGeometry BuildTriangleLevelObject(const LevelData& levelData, const GeometrySettings& settings);

}  // namespace Tarnwick::Spindrop
