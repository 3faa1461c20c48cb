#pragma once
// The walls of one level object as plain data: computed from its level file and the geometry
// settings alone, with no scene, mesh or physics involved, so that the game, the level tool,
// the tests and the benchmarks all share one computation.
//
// How the pieces fit together:
//   BuildLevelObjectGeometry(levelData, settings)          dispatches on the level type to
//     BuildCircleLevelObject    (CircleGeometry.h)          rings and radial walls
//     BuildSquareLevelObject    (SquareGeometry.h)          grid segments around the middle room
//     BuildTriangleLevelObject  (TriangleGeometry.h)        sides of the small triangles
//   and returns a LevelObjectGeometry: the wall pieces in creation order, each with the name of
//   its parent scene object and its eight corners c1..c8 in that parent's space, plus the sizes
//   the assembly needs (level size, outside collider size, the offset of the walls' centre).
//   SetupWallPieceMesh (WallPieceMesh.h) fills an engine mesh from the eight corners.
//
// GameManager's level assembly turns one LevelObjectGeometry into scene objects:
//   1. for a triangle, create "triangle-container" under "main-level-obj" at activeLevelOffset;
//   2. for each piece, in order: CreateWallPieceMesh under the parent the piece names, then
//      SetupWallPieceMesh with the piece's corners and the convex collider of that mesh;
//   3. the edge plates at z = ±(wallLength + 0.5) plus activeLevelOffset, 2.5 × levelSize wide;
//   4. the six outside triggers from outsideColliderSize.
// The level tool (tools/) prints, checks, draws and generates level files with the same code.

#include <array>
#include <vector>

#include "engine/base/Math.h"
#include "geometry/GeometrySettings.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {

/// The scene object a wall piece is made under.
enum class WallPieceParent {
    MainLevelObject,    ///< "main-level-obj", the rotating maze itself (circle, square)
    TriangleContainer,  ///< "triangle-container", placed at activeLevelOffset inside it (triangle)
};

/// The scene object name of a wall piece parent ("main-level-obj", "triangle-container").
const char* WallPieceParentName(WallPieceParent parent);

/// One wall piece: a six-sided box given by its corners in its parent's space (units).
/// c1..c4 (corners[0..3]) are the back quad at z = -wallLength, clockwise in the XY plane;
/// c5..c8 (corners[4..7]) lie directly in front of them at z = +wallLength.
struct WallPieceGeometry {
    WallPieceParent parent = WallPieceParent::MainLevelObject;
    std::array<engine::Vector3, 8> corners;
};

/// A piece from its back quad c1..c4 (XY, clockwise) and the slab's half depth `wallLength`.
WallPieceGeometry MakeWallPiece(WallPieceParent parent, engine::Vector2 c1, engine::Vector2 c2, engine::Vector2 c3,
                                engine::Vector2 c4, float wallLength);

/// Everything the assembly needs to know about the walls of one level object.
struct LevelObjectGeometry {
    float levelSize = 0;            ///< the shape's level size (units); sizes the edge plates
    float outsideColliderSize = 0;  ///< distance from the centre beyond which a ball is out (units)
    engine::Vector3 activeLevelOffset;  ///< centre of the walls inside the main level object (units)
    /// Clear width of the channels between parallel walls that balls run along: a circle's ring
    /// bands, a square's rows and columns of cells (units; 0 for a shape without such channels).
    float channelWidth = 0;
    std::vector<WallPieceGeometry> pieces;  ///< in creation order
    /// Thin strips just outside the openings of the outer wall, the exits, drawn in a colour of
    /// their own so a player sees at a glance where balls leave; no ball touches them.
    std::vector<WallPieceGeometry> exitMarks;

    /// Where a piece's parent sits inside the main level object (units).
    engine::Vector3 ParentOffset(WallPieceParent parent) const {
        return parent == WallPieceParent::TriangleContainer ? activeLevelOffset : engine::Vector3{};
    }
    /// Radius of the circle that the walls sweep as the maze turns about its centre: the
    /// farthest corner from the z axis of the main level object (units; 0 without walls).
    float TurningRadius() const;
};

/// Width of an exit mark across the wall (units).
inline constexpr float kExitMarkWidth = 0.15f;

/// The mark of an exit: a strip outside the opening of the outer wall between the wall centre
/// points `a` and `b` (parent space, units), `outward` the unit normal away from the maze; it
/// spans the clear opening (a wall thickness in from either end) and stands a wall thickness
/// off the wall's outer face.
WallPieceGeometry MakeExitMark(WallPieceParent parent, engine::Vector2 a, engine::Vector2 b, engine::Vector2 outward,
                               const GeometrySettings& settings);

/// The walls of the level object that `levelData` describes. A level type other than circle,
/// square or triangle, and a level file that is not valid, give no pieces and zero sizes.
LevelObjectGeometry BuildLevelObjectGeometry(const LevelData& levelData, const GeometrySettings& settings);

}  // namespace Tarnwick::Spindrop
