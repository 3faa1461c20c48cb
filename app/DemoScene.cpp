#include "DemoScene.h"

#include <cmath>
#include <memory>

#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/StateWriter.h"
#include "engine/Transform.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::Vector3;

/// Turns its object about its local z axis at a steady rate.
class DemoTurner : public engine::ComponentOf<DemoTurner> {
public:
    float degreesPerSecond = 30.0f;  ///< positive: counter-clockwise as the camera sees it

    void Update() override {
        GetTransform().Rotate({0, 0, degreesPerSecond * engine::Engine::Instance().Time().deltaTime});
    }
    void DescribeState(engine::StateWriter& out) const override { out.Field("degreesPerSecond", degreesPerSecond); }
};

std::shared_ptr<engine::Material> MakeMaterial(const char* name, Color color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    return m;
}

engine::SceneObject& AddBlock(engine::Scene& scene, const char* name, engine::SceneObject* parent, const Vector3& position,
                              const Vector3& size, const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateBox(size);
    o.AddComponent<engine::MeshRenderer>().material = material;
    return o;
}

}  // namespace

void ComposeDemoScene(engine::Engine& engine, const RunContext&) {
    engine::Scene& scene = engine.GetScene();

    engine::SceneObject& cameraObject = scene.CreateObject("main-camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0.6f, -14});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.fieldOfView = 45;
    camera.backgroundColor = {0.09f, 0.11f, 0.17f};

    engine::SceneObject& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetLocalEulerAngles({40, 30, 0});
    lightObject.AddComponent<engine::Light>();

    // An open box: floor, two sides and a back wall; the front stays open toward the camera.
    constexpr float kWidth = 3.6f, kHeight = 2.6f, kDepth = 1.4f, kWall = 0.2f;
    auto wallMaterial = MakeMaterial("box-wall", {0.93f, 0.88f, 0.78f});
    auto backMaterial = MakeMaterial("box-back", {0.36f, 0.55f, 0.62f});
    engine::SceneObject& box = scene.CreateObject("turning-box");
    box.AddComponent<DemoTurner>();
    AddBlock(scene, "floor", &box, {0, -kHeight / 2, 0}, {kWidth + kWall, kWall, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "left-wall", &box, {-kWidth / 2, 0, 0}, {kWall, kHeight, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "right-wall", &box, {kWidth / 2, 0, 0}, {kWall, kHeight, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "back-wall", &box, {0, 0, kDepth / 2}, {kWidth, kHeight, kWall}, backMaterial);
}

}  // namespace Tarnwick::Spindrop
