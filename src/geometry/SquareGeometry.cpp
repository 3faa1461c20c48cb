/*
 * Turns the removal tables of a square level into wall pieces and marks the openings in its outer
 * border. One pass over the cells builds the left and top segment of each, and the last column and
 * row add the closing right and bottom lines, so no segment is built twice. The room tests
 * override the tables for segments inside the middle block.
 */
#include "geometry/SquareGeometry.h"

#include <cmath>

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

/// A vertical piece from its upper end `top` to its lower end `bottom`.
WallPieceGeometry VerticalWall(Vector2 top, Vector2 bottom, const GeometrySettings& settings) {
    // The corners run clockwise from the upper left, as in HorizontalWall. With a wallThickness of
    // 0.1, a segment 2 long becomes a piece 0.2 wide and 2.2 long.
    const float w = settings.wallThickness;
    return MakeWallPiece(WallPieceParent::MainLevelObject, top + Vector2{-w, w}, top + Vector2{w, w}, bottom + Vector2{w, -w},
                         bottom + Vector2{-w, -w}, settings.wallLength);
}

/// A horizontal piece from its left end `left` to its right end `right`.
WallPieceGeometry HorizontalWall(Vector2 left, Vector2 right, const GeometrySettings& settings) {
    const float w = settings.wallThickness;
    return MakeWallPiece(WallPieceParent::MainLevelObject, left + Vector2{-w, w}, right + Vector2{w, w}, right + Vector2{w, -w},
                         left + Vector2{-w, -w}, settings.wallLength);
}

}  // namespace

bool IsVerticalSegmentInsideRoom(int line, int row, int middleSize, int outerSize) {
    return outerSize < line && line < outerSize + middleSize && outerSize <= row && row < outerSize + middleSize;
}

bool IsHorizontalSegmentInsideRoom(int column, int line, int middleSize, int outerSize) {
    return outerSize < line && line < outerSize + middleSize && outerSize <= column && column < outerSize + middleSize;
}

LevelObjectGeometry BuildSquareLevelObject(const LevelData& levelData, const GeometrySettings& settings) {
    LevelObjectGeometry geometry;
    const float s = settings.squareLevelSize;
    geometry.levelSize = s;
    geometry.outsideColliderSize = std::sqrt(s * (s + s));
    const int middle = levelData.GridMiddleSize();
    const int outer = levelData.GridOuterSize();
    const int n = middle + 2 * outer;
    const auto& vertical = levelData.RemovedVerticalWalls();
    const auto& horizontal = levelData.RemovedHorizontalWalls();
    // Guards the division by n and the table lookups below; the result then has its sizes but no
    // pieces, marks or channel width.
    if (n < 1 || vertical.empty()) return geometry;
    const float c = 2 * s / static_cast<float>(n);
    geometry.channelWidth = c - 2 * settings.wallThickness;
    auto x = [&](int line) { return -s + c * static_cast<float>(line); };
    auto y = [&](int line) { return s - c * static_cast<float>(line); };
    // Index of the closing line, one past the last cell: `vertical` needs n + 1 columns and each
    // column of `horizontal` n + 1 entries.
    const auto last = static_cast<size_t>(n);
    for (int i = 0; i < n; ++i) {
        const auto column = static_cast<size_t>(i);
        for (int j = 0; j < n; ++j) {
            const auto row = static_cast<size_t>(j);
            if (!IsVerticalSegmentInsideRoom(i, j, middle, outer) && !vertical[column][row])
                geometry.pieces.push_back(VerticalWall({x(i), y(j)}, {x(i), y(j + 1)}, settings));
            if (i == n - 1 && !vertical[last][row]) geometry.pieces.push_back(VerticalWall({x(n), y(j)}, {x(n), y(j + 1)}, settings));
            if (!IsHorizontalSegmentInsideRoom(i, j, middle, outer) && !horizontal[column][row])
                geometry.pieces.push_back(HorizontalWall({x(i), y(j)}, {x(i + 1), y(j)}, settings));
            if (j == n - 1 && !horizontal[column][last])
                geometry.pieces.push_back(HorizontalWall({x(i), y(n)}, {x(i + 1), y(n)}, settings));
            // Openings of the outer square: its left and right lines, its top and bottom ones.
            auto mark = [&](Vector2 a, Vector2 b, Vector2 outward) {
                geometry.exitMarks.push_back(MakeExitMark(WallPieceParent::MainLevelObject, a, b, outward, settings));
            };
            // These tests are independent, so a corner cell with both outer walls removed gets two
            // marks.
            if (i == 0 && vertical[0][row]) mark({x(0), y(j)}, {x(0), y(j + 1)}, {-1, 0});
            if (i == n - 1 && vertical[last][row]) mark({x(n), y(j)}, {x(n), y(j + 1)}, {1, 0});
            if (j == 0 && horizontal[column][0]) mark({x(i), y(0)}, {x(i + 1), y(0)}, {0, 1});
            if (j == n - 1 && horizontal[column][last]) mark({x(i), y(n)}, {x(i + 1), y(n)}, {0, -1});
        }
    }
    return geometry;
}

}  // namespace Tarnwick::Spindrop
