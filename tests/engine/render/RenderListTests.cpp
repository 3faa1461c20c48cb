/*
 * Builds small scenes and checks what RenderList::Collect gathers from them: meshes with their
 * world matrices and materials, cameras in depth order, and the lighting. The tests share one list
 * per fixture and may collect into it again after changing the scene, expecting the result to
 * follow the scene as it then stands.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class RenderListTest : public ::testing::Test {
protected:
    SceneObject& AddMesh(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.AddComponent<MeshHolder>().mesh = Mesh::CreateBox();
        o.AddComponent<MeshRenderer>();
        return o;
    }
    Engine engine;
    // Refers into engine, so it has to be declared after it.
    Scene& scene = engine.GetScene();
    RenderList list;
};

// Of the seven objects made here only two can be drawn; the others each miss one condition, such
// as an active parent, an enabled renderer or a mesh with content.
TEST_F(RenderListTest, TakesOnlyDrawableMeshesOfActiveObjectsInHierarchyOrder) {
    SceneObject& parent = AddMesh("parent");
    SceneObject& child = AddMesh("child", &parent);
    SceneObject& hidden = AddMesh("hidden");
    hidden.SetActive(false);
    AddMesh("under-hidden", &hidden);
    AddMesh("disabled-renderer").GetComponent<MeshRenderer>()->SetEnabled(false);
    AddMesh("empty-mesh").GetComponent<MeshHolder>()->mesh->Clear();
    scene.CreateObject("no-renderer").AddComponent<MeshHolder>().mesh = Mesh::CreateBox();
    // The model matrix includes the parent: (1, 0, 0) + (0, 2, 0) gives (1, 2, 0).
    child.GetTransform().SetLocalPosition({0, 2, 0});
    parent.GetTransform().SetLocalPosition({1, 0, 0});

    list.Collect(scene);
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].mesh, parent.GetComponent<MeshHolder>()->mesh);
    EXPECT_EQ(list.meshes[1].model.GetTranslation(), (Vector3{1, 2, 0})) << "world placement";
}

TEST_F(RenderListTest, MaterialsAreSharedAndAMissingOneFallsBackToTheDefault) {
    auto red = std::make_shared<Material>();
    red->color = {1, 0, 0};
    AddMesh("a").GetComponent<MeshRenderer>()->material = red;
    AddMesh("b");
    list.Collect(scene);
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].material, red.get());
    red->color = {0, 1, 0};
    // No new Collect was made: the list points at the material itself, so the material must
    // outlive the list's use of it.
    EXPECT_EQ(list.meshes[0].material->color, (Color{0, 1, 0}));
    // A temporary renderer without a material yields the same address, which shows that the
    // default is shared and not stored in each renderer.
    EXPECT_EQ(list.meshes[1].material, &MeshRenderer().EffectiveMaterial());
}

TEST_F(RenderListTest, CamerasComeInDepthOrder) {
    auto& back = scene.CreateObject("back").AddComponent<Camera>();
    back.depth = 5;
    back.backgroundColor = {1, 0, 0};
    auto& front = scene.CreateObject("front").AddComponent<Camera>();
    front.depth = -1;
    front.backgroundColor = {0, 1, 0};
    scene.CreateObject("off").AddComponent<Camera>().SetEnabled(false);
    list.Collect(scene);
    ASSERT_EQ(list.cameras.size(), 2u);
    // Depth -1 precedes depth 5 although that camera was created later, and the disabled camera is
    // left out.
    EXPECT_EQ(list.cameras[0].background, front.backgroundColor);
    EXPECT_EQ(list.cameras[1].background, back.backgroundColor);
}

TEST_F(RenderListTest, LightingComesFromTheFirstLightOrIsPlainWhiteAmbient) {
    list.Collect(scene);
    EXPECT_EQ(list.lighting.ambient, (Color{1, 1, 1}));
    EXPECT_EQ(list.lighting.directional, (Color{0, 0, 0}));

    SceneObject& o = scene.CreateObject("light");
    o.GetTransform().SetLocalEulerAngles({90, 0, 0});  // shining straight down
    auto& light = o.AddComponent<Light>();
    light.color = {1, 0.5f, 0};
    light.intensity = 0.5f;
    light.ambientColor = {0.1f, 0.2f, 0.3f};
    list.Collect(scene);
    EXPECT_NEAR(list.lighting.direction.y, -1.0f, 1e-6f);
    // The colour is scaled by the intensity: 1 * 0.5 and 0.5 * 0.5. The ambient colour is taken
    // unscaled.
    EXPECT_EQ(list.lighting.directional, (Color{0.5f, 0.25f, 0}));
    EXPECT_EQ(list.lighting.ambient, light.ambientColor);
}

}  // namespace
