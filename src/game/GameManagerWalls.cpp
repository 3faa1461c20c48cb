// GameManager: the walls of one level object as scene objects, made from the shape builders'
// plain geometry (CircleGeometry.h, SquareGeometry.h, TriangleGeometry.h).
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "geometry/CircleGeometry.h"
#include "geometry/SquareGeometry.h"
#include "geometry/TriangleGeometry.h"
#include "geometry/WallPieceMesh.h"

namespace Tarnwick::Spindrop {

using engine::SceneObject;

// The circle is the shape that passes true for roundWalls, so its wall meshes get their normals
// reworked about the Z axis after they are filled.
void GameManager::CreateCircleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize) {
    CreateWalls(BuildCircleLevelObject(levelData, *this), levelObjects, outsideColliderSize, true);
}

void GameManager::CreateSquareLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize) {
    CreateWalls(BuildSquareLevelObject(levelData, *this), levelObjects, outsideColliderSize);
}

void GameManager::CreateTriangleLevelMesh(LevelData& levelData, const LevelObjects& levelObjects, float& outsideColliderSize) {
    CreateWalls(BuildTriangleLevelObject(levelData, *this), levelObjects, outsideColliderSize);
}

// Builds one wall object per piece under the maze object, then the exit marks. If the maze object
// is gone it returns before writing anything, so outsideColliderSize, the turning radius and the
// level offset keep their earlier values.
void GameManager::CreateWalls(const LevelObjectGeometry& geometry, const LevelObjects& levelObjects, float& outsideColliderSize,
                              bool roundWalls) {
    SceneObject* maze = levelObjects.mainLevelObject.Get();
    if (!maze) return;
    outsideColliderSize = geometry.outsideColliderSize;
    builtTurningRadius_ = geometry.TurningRadius();
    activeLevelOffset_ = geometry.activeLevelOffset;
    // Made when the first piece asks for it and then shared, so a call creates at most one and
    // shapes that don't use it get no empty object.
    SceneObject* triangleContainer = nullptr;
    for (const WallPieceGeometry& piece : geometry.pieces) {
        SceneObject* parent = maze;
        if (piece.parent == WallPieceParent::TriangleContainer) {
            if (!triangleContainer) {
                triangleContainer = &engine::Engine::Instance().GetScene().CreateObject(WallPieceParentName(piece.parent), maze);
                // The offset sits on the container, so the pieces below it take it from their
                // parent.
                triangleContainer->GetTransform().SetLocalPosition(geometry.ParentOffset(piece.parent));
            }
            parent = triangleContainer;
        }
        SceneObject& wall = CreateWallPieceMesh(*parent);
        SetupWallPieceMesh(wall, piece.corners);
        // Must follow SetupWallPieceMesh: until then the mesh has no corners whose normals could
        // be rounded.
        if (roundWalls) RoundNormalsAboutZ(wall.GetComponent<engine::MeshHolder>()->GetOrCreateMesh());
    }
    if (!exitMaterial) return;
    // The exits' marks: drawn only, beside the walls' parent, with no collider for a ball to meet.
    for (const WallPieceGeometry& mark : geometry.exitMarks) {
        // A mark reuses the container the walls made and never creates one; without it the mark
        // hangs on the maze itself.
        SceneObject* parent = mark.parent == WallPieceParent::TriangleContainer && triangleContainer ? triangleContainer : maze;
        SceneObject& piece = engine::Engine::Instance().GetScene().CreateObject("exit-mark", parent);
        auto& holder = piece.AddComponent<engine::MeshHolder>();
        holder.mesh = std::make_shared<engine::Mesh>();
        // The qualifier picks the namespace's function, which only fills a mesh. The member of the
        // same name takes a scene object and would add a collider.
        Spindrop::SetupWallPieceMesh(*holder.mesh, mark.corners);
        piece.AddComponent<engine::MeshRenderer>().SetMaterial(exitMaterial);
    }
}

// Each piece gets a mesh of its own, still empty, while the wall material is shared.
// SetupWallPieceMesh adds the shape and the collider.
SceneObject& GameManager::CreateWallPieceMesh(SceneObject& parentObj) {
    SceneObject& piece = engine::Engine::Instance().GetScene().CreateObject("wall-piece", &parentObj);
    piece.AddComponent<engine::MeshHolder>().mesh = std::make_shared<engine::Mesh>();
    piece.AddComponent<engine::MeshRenderer>().SetMaterial(wallMaterial);
    return piece;
}

// Needs the MeshHolder that CreateWallPieceMesh adds; without one the piece is left with neither
// shape nor collider.
void GameManager::SetupWallPieceMesh(SceneObject& wallPieceObj, const std::array<engine::Vector3, 8>& corners) {
    auto* holder = wallPieceObj.GetComponent<engine::MeshHolder>();
    if (!holder) return;
    Spindrop::SetupWallPieceMesh(holder->GetOrCreateMesh(), corners);
    auto& collider = wallPieceObj.AddComponent<engine::MeshCollider>();
    // The collider shares the drawn mesh, so the corners are written first.
    collider.SetSharedMesh(holder->mesh);
    // Convex per piece: one hull around several pieces would close the gaps between them.
    collider.SetConvex(true);
}

}  // namespace Tarnwick::Spindrop
