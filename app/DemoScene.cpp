/*
 * Builds a camera, a light, a box of five blocks and seven balls above it, once, when the scene is
 * composed. From then on two small components and the physics keep it moving: one turns the box a
 * little each frame, the other lifts a ball that has dropped too low back to where it began. The
 * blocks are children of the box and turn with it, while the balls hang under an object of their
 * own that has no turner.
 */
#include "DemoScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/StateWriter.h"
#include "engine/Transform.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::Vector3;

/// Turns its object about its local z axis at a steady rate.
class DemoTurner : public engine::ComponentOf<DemoTurner> {
public:
    float degreesPerSecond = 25.0f;  ///< positive: counter-clockwise as the camera sees it

    // Scaling by the frame's time keeps the speed independent of the frame rate: at 60 frames a
    // second, 25 degrees a second is about 0.42 degrees a frame, a full turn in 14.4 seconds.
    void Update() override {
        GetTransform().Rotate({0, 0, degreesPerSecond * engine::Engine::Instance().Time().deltaTime});
    }
    void DescribeState(engine::StateWriter& out) const override { out.Field("degreesPerSecond", degreesPerSecond); }
};

/// Puts a ball that fell out of the box back above it, at rest.
class DemoBallReturn : public engine::ComponentOf<DemoBallReturn> {
public:
    Vector3 start;           ///< world position it returns to
    float lowestY = -8.0f;   ///< world height below which it returns

    void Update() override {
        if (GetTransform().Position().y >= lowestY) return;
        GetTransform().SetPosition(start);
        if (auto* body = GetComponent<engine::Rigidbody>()) {
            // Without these two calls the ball would start its next fall with the speed and spin
            // it left with.
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    }
    void DescribeState(engine::StateWriter& out) const override { out.Field("start", start); }
};

std::shared_ptr<engine::Material> MakeMaterial(const char* name, Color color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    return m;
}

/// A solid block of the box: a collider, and a mesh unless it is the invisible front pane.
void AddBlock(engine::Scene& scene, const char* name, engine::SceneObject* parent, const Vector3& position,
              const Vector3& size, const std::shared_ptr<engine::Material>& material) {
    engine::SceneObject& o = scene.CreateObject(name, parent);
    o.GetTransform().SetLocalPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    // A null material means no mesh: the balls are still stopped by the pane, but nothing of it is
    // drawn in front of them.
    if (!material) return;
    o.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateBox(size);
    o.AddComponent<engine::MeshRenderer>().material = material;
}

}  // namespace

void ComposeDemoScene(engine::Engine& engine, const RunContext&) {
    engine::Scene& scene = engine.GetScene();

    engine::SceneObject& cameraObject = scene.CreateObject("main-camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0.6f, -12});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.fieldOfView = 45;
    camera.backgroundColor = {0.09f, 0.11f, 0.17f};

    engine::SceneObject& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetLocalEulerAngles({40, 30, 0});
    lightObject.AddComponent<engine::Light>();

    // An open-topped box: floor, two sides, a back wall and a clear front pane.
    constexpr float kWidth = 3.6f, kHeight = 2.6f, kDepth = 1.4f, kWall = 0.2f;
    auto wallMaterial = MakeMaterial("box-wall", {0.93f, 0.88f, 0.78f});
    auto backMaterial = MakeMaterial("box-back", {0.36f, 0.55f, 0.62f});
    engine::SceneObject& box = scene.CreateObject("turning-box");
    box.AddComponent<DemoTurner>();
    // The side walls are centred at x = -1.8 and 1.8 and reach 1.9, just the half-width of the
    // floor (3.8 / 2), so the corners close. Between front and back 1.4 - 0.2 = 1.2 units stay
    // free, twice a ball's diameter.
    AddBlock(scene, "floor", &box, {0, -kHeight / 2, 0}, {kWidth + kWall, kWall, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "left-wall", &box, {-kWidth / 2, 0, 0}, {kWall, kHeight, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "right-wall", &box, {kWidth / 2, 0, 0}, {kWall, kHeight, kDepth + kWall}, wallMaterial);
    AddBlock(scene, "back-wall", &box, {0, 0, kDepth / 2}, {kWidth, kHeight, kWall}, backMaterial);
    AddBlock(scene, "front-pane", &box, {0, 0, -kDepth / 2}, {kWidth, kHeight, kWall}, nullptr);

    constexpr float kBallRadius = 0.3f;
    const std::pair<const char*, Color> colours[] = {{"coral", {0.96f, 0.42f, 0.36f}}, {"amber", {0.98f, 0.75f, 0.25f}},
                                                     {"teal", {0.2f, 0.75f, 0.7f}},    {"violet", {0.6f, 0.45f, 0.9f}},
                                                     {"sky", {0.35f, 0.65f, 0.95f}}};
    std::shared_ptr<engine::Mesh> ballMesh = engine::Mesh::CreateSphere(kBallRadius, 20, 14);
    engine::SceneObject& balls = scene.CreateObject("balls");
    for (int i = 0; i < 7; ++i) {
        // Five colours for seven balls: balls 5 and 6 take coral and amber again, and so share
        // their names with balls 0 and 1.
        const auto& [name, colour] = colours[i % 5];
        engine::SceneObject& ball = scene.CreateObject(std::string("ball-") + name, &balls);
        // Balls stand 0.4 apart in x, less than their diameter of 0.6, so the heights cycle
        // through 3.2, 3.9 and 4.6 to keep neighbours from overlapping. The lowest underside is at
        // 2.9, above the roughly 2.4 that the box's corners reach as it turns.
        Vector3 start{-1.2f + 0.4f * static_cast<float>(i), 3.2f + 0.7f * static_cast<float>(i % 3), 0};
        ball.GetTransform().SetPosition(start);
        ball.AddComponent<engine::MeshHolder>().mesh = ballMesh;
        ball.AddComponent<engine::MeshRenderer>().material = MakeMaterial(name, colour);
        ball.AddComponent<engine::SphereCollider>().SetRadius(kBallRadius);
        ball.AddComponent<engine::Rigidbody>();
        ball.AddComponent<DemoBallReturn>().start = start;
    }
}

}  // namespace Tarnwick::Spindrop
