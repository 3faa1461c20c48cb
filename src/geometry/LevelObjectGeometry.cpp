/*
 * Turns level data into wall pieces by handing it to the builder for its shape, and supplies the
 * piece makers the builders share. Flat outlines in the maze plane become slabs in MakeWallPiece,
 * which MakeExitMark also ends in, so walls and marks have the same corner layout. TurningRadius
 * measures the finished pieces.
 */
#include "geometry/LevelObjectGeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/CircleGeometry.h"
#include "geometry/SquareGeometry.h"
#include "geometry/TriangleGeometry.h"

namespace Tarnwick::Spindrop {

const char* WallPieceParentName(WallPieceParent parent) {
    return parent == WallPieceParent::TriangleContainer ? "triangle-container" : "main-level-obj";
}

WallPieceGeometry MakeWallPiece(WallPieceParent parent, engine::Vector2 c1, engine::Vector2 c2, engine::Vector2 c3,
                                engine::Vector2 c4, float wallLength) {
    WallPieceGeometry piece;
    piece.parent = parent;
    const engine::Vector2 quad[4] = {c1, c2, c3, c4};
    for (int i = 0; i < 4; ++i) {
        // Corners 0 to 3 lie at -wallLength and corner i + 4 straight across from corner i, so the
        // slab is twice wallLength deep.
        piece.corners[static_cast<size_t>(i)] = {quad[i].x, quad[i].y, -wallLength};
        piece.corners[static_cast<size_t>(i + 4)] = {quad[i].x, quad[i].y, wallLength};
    }
    return piece;
}

WallPieceGeometry MakeExitMark(WallPieceParent parent, engine::Vector2 a, engine::Vector2 b, engine::Vector2 outward,
                               const GeometrySettings& settings) {
    const float w = settings.wallThickness;
    const engine::Vector2 along = (b - a).Normalized();
    const engine::Vector2 from = a + along * w, to = b - along * w;  // the walls on either side reach w into the gap
    // `outward` must have unit length, as it is scaled but not normalized here. With w = 0.25 the
    // mark begins 0.5 off the line from a to b.
    const engine::Vector2 near = outward * (2 * w), far = outward * (2 * w + kExitMarkWidth);
    engine::Vector2 quad[4] = {from + far, to + far, to + near, from + near};
    // Clockwise, as every piece's back quad: the opening may run either way round the maze.
    const float area = (quad[1].x - quad[0].x) * (quad[2].y - quad[0].y) - (quad[2].x - quad[0].x) * (quad[1].y - quad[0].y);
    // A positive area means counterclockwise; swapping corners 1 and 3 reverses the direction and
    // keeps corner 0 first.
    if (area > 0) std::swap(quad[1], quad[3]);
    return MakeWallPiece(parent, quad[0], quad[1], quad[2], quad[3], settings.wallLength);
}

LevelObjectGeometry BuildLevelObjectGeometry(const LevelData& levelData, const GeometrySettings& settings) {
    // Must come first: the circle builder indexes its removal lists by the level's counts without
    // checking their lengths.
    if (!levelData.IsValid()) return {};
    switch (levelData.LevelType()) {
        case LevelData::Type::Circle: return BuildCircleLevelObject(levelData, settings);
        case LevelData::Type::Square: return BuildSquareLevelObject(levelData, settings);
        case LevelData::Type::Triangle: return BuildTriangleLevelObject(levelData, settings);
    }
    return {};
}

float LevelObjectGeometry::TurningRadius() const {
    // Compares squares and takes one root at the end. Exit marks are not counted, and no pieces
    // gives 0.
    float squared = 0;
    for (const WallPieceGeometry& piece : pieces) {
        engine::Vector3 offset = ParentOffset(piece.parent);
        for (const engine::Vector3& c : piece.corners) {
            float x = c.x + offset.x, y = c.y + offset.y;
            squared = std::max(squared, x * x + y * y);
        }
    }
    return std::sqrt(squared);
}

}  // namespace Tarnwick::Spindrop
