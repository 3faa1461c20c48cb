/*
 * Hands a valid level to the builder for its shape and supplies the box constructor that the
 * square and triangle builders use for their pieces. The pieces come back in their parents'
 * spaces, so TurningRadius adds each parent's offset before it measures them.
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
        // Corners i and i + 4 share the same XY, so the quad's order carries over to the front
        // face and LevelPreview can draw corners 4 to 7 as an outline.
        piece.corners[static_cast<size_t>(i)] = {quad[i].x, quad[i].y, -wallLength};
        piece.corners[static_cast<size_t>(i + 4)] = {quad[i].x, quad[i].y, wallLength};
    }
    return piece;
}

LevelObjectGeometry BuildLevelObjectGeometry(const LevelData& levelData, const GeometrySettings& settings) {
    if (!levelData.IsValid()) return {};
    switch (levelData.LevelType()) {
        case LevelData::Type::Circle: return BuildCircleLevelObject(levelData, settings);
        case LevelData::Type::Square: return BuildSquareLevelObject(levelData, settings);
        case LevelData::Type::Triangle: return BuildTriangleLevelObject(levelData, settings);
    }
    // Reached only when the type holds a value outside the three cases.
    return {};
}

float LevelObjectGeometry::TurningRadius() const {
    float squared = 0;
    for (const WallPieceGeometry& piece : pieces) {
        engine::Vector3 offset = ParentOffset(piece.parent);
        for (const engine::Vector3& c : piece.corners) {
            float x = c.x + offset.x, y = c.y + offset.y;
            // Squares are compared so that one root at the end is enough; z plays no part because
            // the maze turns about that axis.
            squared = std::max(squared, x * x + y * y);
        }
    }
    return std::sqrt(squared);
}

}  // namespace Tarnwick::Spindrop
