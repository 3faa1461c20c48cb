/*
 * Checks which pointer calls an object with a collider receives as the pointer moves over the
 * scene, and in what order. The fixture sets up an engine with a screen and a main camera, and its
 * helpers turn a world point into a pixel, inject it as mouse movement and run one frame.
 * Components on the boxes append what they receive to one shared list, which the tests compare
 * whole, so an extra, missing or misordered call fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderPointerReporter.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

/// Notes the pointer calls its object receives as "name.enter" / "name.over" / "name.exit".
class PointerLog : public ComponentOf<PointerLog> {
public:
    // Must be set before the first pointer call, because Note dereferences it; AddBox does so as
    // it adds the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter() override { Note("enter"); }
    void OnPointerOver() override { Note("over"); }
    void OnPointerExit() override { Note("exit"); }

private:
    void Note(const char* what) { log->push_back(GetSceneObject().Name() + "." + what); }
};

class ColliderPointer : public ::testing::Test {
protected:
    ColliderPointer() {
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<Screen>().SetSize(540, 960);
        engine.GetService<ColliderPointerReporter>();
        auto& camera = engine.GetScene().CreateObject("camera").AddComponent<Camera>();
        camera.taggedMain = true;
        camera.fieldOfView = 90;  // at distance d the view is 2d high
    }

    BoxCollider& AddBox(const char* name, Vector3 position) {
        SceneObject& o = engine.GetScene().CreateObject(name);
        o.GetTransform().SetLocalPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 1});
        o.AddComponent<PointerLog>().log = &log;
        return box;
    }

    /// Moves the pointer to the pixel under world point `p` and runs a frame.
    void PointAt(Vector3 p) {
        // Depth is dropped here, so every point on one line of sight gives the same pixel: aiming
        // at z = 10 also aims through whatever stands at z = 5.
        Vector3 s = Camera::Main()->WorldToScreenPoint(p);
        PointAtPixel({s.x, s.y});
    }
    void PointAtPixel(Vector2 pixel) {
        engine.GetService<Input>().InjectMouseMove(pixel);
        engine.RunFrame();
    }

    Engine engine;
    std::vector<std::string> log;
};

TEST_F(ColliderPointer, APointerCrossingAColliderReportsEnterOverAndExitInOrder) {
    AddBox("box", {0, 0, 10});
    // The steps depend on their order, as the hover state carries over from one to the next. At
    // distance 10 the view is 20 high and 20 * 540 / 960 = 11.25 wide, so x = 5 is still on screen
    // and the exit at x = 4 comes from leaving the box.
    const std::vector<std::pair<Vector3, std::vector<std::string>>> steps = {
        {{-4, 0, 10}, {}},
        {{-0.5f, 0, 10}, {"box.enter", "box.over"}},
        {{0.5f, 0, 10}, {"box.over"}},
        {{4, 0, 10}, {"box.exit"}},
        {{5, 0, 10}, {}},
    };
    for (const auto& [point, expected] : steps) {
        log.clear();
        PointAt(point);
        EXPECT_EQ(log, expected) << "pointer at x = " << point.x;
    }
}

TEST_F(ColliderPointer, MovingStraightToAnotherColliderExitsTheFirstBeforeEnteringTheSecond) {
    AddBox("left", {-1.5f, 0, 10});
    // The boxes span -2.5 to -0.5 and 0.5 to 2.5, and no frame runs with the pointer in the gap,
    // so exit and enter must come from the same frame.
    AddBox("right", {1.5f, 0, 10});
    PointAt({-1.5f, 0, 10});
    log.clear();
    PointAt({1.5f, 0, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"left.exit", "right.enter", "right.over"}));
}

TEST_F(ColliderPointer, ThePointerSeesThroughTriggersAndMissesDisabledColliders) {
    AddBox("back", {0, 0, 10});
    // Its front face at z = 4.5 is nearer than the back box's at 9.5, so a trigger that caught the
    // pointer would show up in the log.
    AddBox("trigger", {0, 0, 5}).SetTrigger(true);
    PointAt({0, 0, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"back.enter", "back.over"}));

    log.clear();
    engine.GetScene().Find("back")->GetComponent<BoxCollider>()->SetEnabled(false);
    // The pointer has not moved since the last frame; disabling the collider alone must produce
    // the exit.
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"back.exit"}));
}

TEST_F(ColliderPointer, APointerThatLeavesTheScreenPointsAtNothing) {
    AddBox("box", {0, 0, 10});
    PointAt({0, 0, 10});
    log.clear();
    PointAtPixel({-1, -1});
    EXPECT_EQ(log, (std::vector<std::string>{"box.exit"}));
}

}  // namespace
