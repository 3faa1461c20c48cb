/*
 * Moves the pointer across a single wall piece and checks which callbacks the piece passes on, and
 * that a material set on it arrives at its renderer. The fixture builds the scene; each pointer
 * move is injected as input and followed by one frame, in which the callbacks arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderPointerReporter.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/WallPiece.h"

using namespace engine;
using Tarnwick::Spindrop::WallPiece;

namespace {

/// One wall piece in front of a camera; the pointer is moved onto and off it in pixels.
class WallPieceScene : public ::testing::Test {
protected:
    WallPieceScene() {
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<Screen>().SetSize(540, 960);
        engine.GetService<ColliderPointerReporter>();
        auto& camera = engine.GetScene().CreateObject("camera").AddComponent<Camera>();
        // PointAt finds this camera through Camera::Main().
        camera.taggedMain = true;
        SceneObject& o = engine.GetScene().CreateObject("wall-piece");
        o.GetTransform().SetLocalPosition({0, 0, 10});
        // Spans x from -1 to 1, so pointing at 0 hits the piece while -8 and 8 miss it on either
        // side.
        o.AddComponent<BoxCollider>().SetSize({2, 2, 1});
        renderer = &o.AddComponent<MeshRenderer>();
        piece = &o.AddComponent<WallPiece>();
    }

    void PointAt(float worldX) {
        // Projects at the piece's own depth, z = 10, so worldX compares directly with the
        // collider's extent.
        Vector3 s = Camera::Main()->WorldToScreenPoint({worldX, 0, 10});
        engine.GetService<Input>().InjectMouseMove({s.x, s.y});
        engine.RunFrame();
    }

    Engine engine;
    MeshRenderer* renderer = nullptr;
    WallPiece* piece = nullptr;
};

TEST_F(WallPieceScene, PointerCallbacksReceiveThePieceInEnterOverExitOrder) {
    std::vector<std::string> log;
    auto note = [&](const char* what) {
        // `what` is captured by value, because the parameter is gone by the time the callback
        // runs.
        return [&log, what, this](WallPiece& p) {
            EXPECT_EQ(&p, piece);
            log.push_back(what);
        };
    };
    piece->OnMouseEnterPiece = note("enter");
    piece->OnMouseOverPiece = note("over");
    piece->OnMouseExitPiece = note("exit");
    PointAt(-8);
    PointAt(0);
    PointAt(8);
    // The single frame at 0 gives both enter and over; the frame at 8 gives exit alone.
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "over", "exit"}));
}

TEST_F(WallPieceScene, WithoutCallbacksThePointerIsIgnoredAndSetMaterialReachesTheRenderer) {
    PointAt(-8);
    PointAt(0);
    PointAt(8);  // no callback set: nothing to call, nothing fails
    auto material = std::make_shared<Material>();
    piece->SetMaterial(material);
    EXPECT_EQ(renderer->material, material);
}

}  // namespace
