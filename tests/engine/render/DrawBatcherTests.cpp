/*
 * Builds a small maze scene, has a RenderList collect it and checks how the draws were grouped
 * into batches. Objects under one parent that each have their own mesh come out as a single mesh
 * named "merged", placed by the parent, while objects sharing a mesh become instances of one
 * batch. The fixture makes a new scene for each test. The list keeps its batcher between calls to
 * Collect, which is what lets a test see whether a merged mesh was reused or built again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

/// A maze as the game makes one: a parent turned and scaled, wall pieces under it each with a
/// mesh of its own (one of them mirrored), and balls under it sharing one sphere.
class DrawBatcherTest : public ::testing::Test {
protected:
    // The parent is moved, turned and scaled, so a merge that left out its matrix or applied it
    // twice would put the triangles in the wrong place.
    DrawBatcherTest() {
        maze.GetTransform().SetLocalPosition({1, 2, 3});
        maze.GetTransform().SetLocalEulerAngles({10, 20, 30});
        maze.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
        for (int i = 0; i < 6; ++i) {
            SceneObject& piece = scene.CreateObject("wall-piece", &maze);
            // Made anew for each piece: the boxes are equal in size but separate objects. One
            // shared mesh would make the pieces instances instead of something to merge.
            auto mesh = Mesh::CreateBox({0.2f, 1, 0.7f});
            piece.AddComponent<MeshHolder>().mesh = mesh;
            piece.AddComponent<MeshRenderer>().SetMaterial(wall);
            piece.GetTransform().SetLocalPosition({static_cast<float>(i), 0.5f * static_cast<float>(i % 2), 0});
            piece.GetTransform().SetLocalEulerAngles({0, 0, 15.0f * static_cast<float>(i)});
            // A negative scale on one axis turns the triangles' facing around, which the merge has
            // to make up for in this piece alone.
            if (i == 5) piece.GetTransform().SetLocalScale({-1, 1, 1});
            pieces.push_back(&piece);
        }
        auto sphere = Mesh::CreateSphere(0.5f, 12, 8);
        for (int i = 0; i < 4; ++i) {
            SceneObject& ball = scene.CreateObject("ball", &maze);
            ball.AddComponent<MeshHolder>().mesh = sphere;
            // Blue and orange differ only in name and colour, so the balls can still share a
            // batch.
            ball.AddComponent<MeshRenderer>().SetMaterial(i % 2 ? orange : blue);
            ball.GetTransform().SetLocalPosition({0.5f * static_cast<float>(i), -1, 0});
            balls.push_back(&ball);
        }
    }
    // Gives the first batch that shows the mesh, or null. A mesh can be spread over several
    // batches, and the pointer leads into list.batches, so fetch it again after each Collect.
    const MeshBatch* BatchOf(const Mesh* mesh) const {
        for (const MeshBatch& b : list.batches)
            if (b.mesh.get() == mesh) return &b;
        return nullptr;
    }
    const MeshBatch* Merged() const {
        for (const MeshBatch& b : list.batches)
            if (b.mesh->name == "merged") return &b;
        return nullptr;
    }

    // Declaration order matters: the scene comes from the engine and the maze from the scene, and
    // the constructor body needs them and the materials ready.
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& maze = scene.CreateObject("maze");
    std::shared_ptr<Material> wall = std::make_shared<Material>(Material{"wall", {0.9f, 0.9f, 0.8f}});
    std::shared_ptr<Material> blue = std::make_shared<Material>(Material{"blue", {0.3f, 0.7f, 0.9f}, 1, 1, 0.5f});
    std::shared_ptr<Material> orange = std::make_shared<Material>(Material{"orange", {0.9f, 0.4f, 0.1f}, 1, 1, 0.5f});
    std::vector<SceneObject*> pieces, balls;
    RenderList list;
};

/// The merged mesh's triangles, placed by the batch, are the pieces' own, placed by their
/// objects, face for face, with the same facing and normals.
TEST_F(DrawBatcherTest, APiecesMeshOfItsOwnIsMergedWithItsParentsOthersIntoTheSameTriangles) {
    list.Collect(scene);
    const MeshBatch* merged = Merged();
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->instances.size(), 1u);
    std::vector<Vector3> mergedPositions, mergedNormals, ownPositions, ownNormals;
    // Both sides go through the same function into world space: the merged mesh with its one
    // placement, the pieces with their own matrices. The comparison goes by index, so the merge
    // must also keep the pieces in order.
    AppendTriangleVertices(*merged->mesh, merged->instances[0].model, mergedPositions, mergedNormals);
    for (SceneObject* piece : pieces)
        AppendTriangleVertices(*piece->GetComponent<MeshHolder>()->mesh, piece->GetTransform().LocalToWorldMatrix(), ownPositions, ownNormals);
    // Fatal, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(mergedPositions.size(), ownPositions.size());
    for (size_t i = 0; i < ownPositions.size(); ++i) {
        EXPECT_LT((mergedPositions[i] - ownPositions[i]).Length(), 1e-4f) << "vertex " << i;
        EXPECT_LT((mergedNormals[i] - ownNormals[i]).Length(), 1e-4f) << "normal " << i;
    }
    EXPECT_EQ(merged->instances[0].color, wall->color);
    // The mirrored piece is turned right inside the merged mesh, so the batch as a whole needs no
    // flipped facing.
    EXPECT_FALSE(merged->mirrored);
}

TEST_F(DrawBatcherTest, OneMeshShownManyTimesIsOneBatchOfInstancesWithTheirOwnColours) {
    list.Collect(scene);
    const MeshBatch* spheres = BatchOf(balls[0]->GetComponent<MeshHolder>()->mesh.get());
    ASSERT_NE(spheres, nullptr);
    ASSERT_EQ(spheres->instances.size(), balls.size());
    for (size_t i = 0; i < balls.size(); ++i) {
        EXPECT_EQ(spheres->instances[i].model.GetTranslation(), balls[i]->GetTransform().Position());
        EXPECT_EQ(spheres->instances[i].color, (i % 2 ? orange : blue)->color);
    }
    // Ten objects in two batches: six pieces merged into one, four balls as instances of the
    // other.
    EXPECT_EQ(list.batches.size(), 2u) << "the maze's walls and its balls";
}

/// What keeps draws apart: lighting values other than the colour, a mirroring placement, a
/// layer (cameras may not draw it).
TEST_F(DrawBatcherTest, InstancesShareABatchOnlyWithTheSameLightingFacingAndLayer) {
    // Each ball from here on differs from ball 0 in one way that splits a batch: the last lighting
    // value, 0 instead of 0.5, then a flipped axis, then the layer. With ball 0 that makes four
    // batches.
    balls[1]->GetComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(Material{"matte", {1, 0, 0}, 1, 1, 0}));
    balls[2]->GetTransform().SetLocalScale({1, -1, 1});
    balls[3]->SetLayer(5);
    list.Collect(scene);
    std::vector<const MeshBatch*> spheres;
    for (const MeshBatch& b : list.batches)
        if (b.mesh == balls[0]->GetComponent<MeshHolder>()->mesh) spheres.push_back(&b);
    ASSERT_EQ(spheres.size(), 4u);
    for (const MeshBatch* b : spheres) EXPECT_EQ(b->instances.size(), 1u);
    // The indexes follow the order in which the balls were created.
    EXPECT_TRUE(spheres[2]->mirrored);
    EXPECT_EQ(spheres[3]->layer, 5);
}

TEST_F(DrawBatcherTest, TheMergedMeshFollowsItsParentAndIsBuiltAgainOnlyWhenAPieceChanges) {
    list.Collect(scene);
    // Later counts are compared with this one, so the test does not depend on how many merges the
    // first Collect made.
    const std::uint64_t built = list.batcher.MergesBuilt();
    // Holding the mesh keeps it alive, so a newly built one cannot get the same address and pass
    // for it.
    std::shared_ptr<const Mesh> first = Merged()->mesh;
    maze.GetTransform().Rotate({0, 0, 40});
    list.Collect(scene);
    EXPECT_EQ(Merged()->mesh, first) << "a turn of the maze is its placement, not a new mesh";
    EXPECT_EQ(Merged()->instances[0].model.GetTranslation(), maze.GetTransform().Position());
    EXPECT_EQ(list.batcher.MergesBuilt(), built);

    auto triangles = [&] { return Merged()->mesh->Triangles().size(); };
    const size_t all = triangles();
    pieces[2]->SetActive(false);
    list.Collect(scene);
    // The pieces are equal boxes, so leaving one out takes away a sixth of the whole.
    EXPECT_EQ(triangles(), all / 6 * 5);
    pieces[2]->SetActive(true);
    // Showing piece 2 again and moving piece 3 fall before the same Collect, so together they cost
    // one merge.
    pieces[3]->GetTransform().SetLocalPosition({0, 9, 0});
    list.Collect(scene);
    EXPECT_EQ(triangles(), all);
    // Index 108 is the first vertex of piece 3, with 36 vertices for each of the three before it.
    // Merged vertices are in the parent's space, so y is near the local 9 whatever the maze's turn
    // and scale; 1.5 allows for the box's own size.
    EXPECT_NEAR(Merged()->mesh->Vertices()[3 * 36].y, 9, 1.5f) << "the moved piece's triangles moved";
    // The mesh is changed in place and its pointer stays the same, so the batcher has to notice
    // new contents, not just a new mesh.
    pieces[4]->GetComponent<MeshHolder>()->mesh->SetVertices({});
    list.Collect(scene);
    EXPECT_EQ(triangles(), all / 6 * 5) << "an emptied mesh draws nothing";
    // Three merges: piece 2 hidden, piece 2 shown with piece 3 moved, and piece 4 emptied. The
    // maze's turn added none.
    EXPECT_EQ(list.batcher.MergesBuilt(), built + 3);
}

}  // namespace
