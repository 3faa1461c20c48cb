/*
 * Plays timed UI effects on one scene object and compares the position, scale or angle read after
 * every frame with values worked out by hand. The fixture owns the engine, whose fixed frame step
 * replaces real time, so an effect moves on only when Step runs a frame. The table-driven test
 * follows whole runs to rest; the separate tests cover a restart, a refused shake and the cached
 * canvas group.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/UIAnimation.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {
namespace {

// An eighth of a second has an exact binary form, so halfway values such as 1.75 come out without
// rounding and can be compared with plain equality.
constexpr float kFrame = 0.125f;

class Widget : public engine::ComponentOf<Widget, UIMonoBehaviour> {};

class UIMonoBehaviourTest : public testing::Test {
protected:
    UIMonoBehaviourTest() {
        engine.SetFixedDelta(kFrame);
        // The constructor body runs after the members are built, so the widget is already attached
        // when the plain transform is swapped for a RectTransform.
        object.ReplaceTransform<engine::RectTransform>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }

    engine::Engine engine;
    engine::SceneObject& object = engine.GetScene().CreateObject("badge");
    Widget& widget = object.AddComponent<Widget>();
};

float AnchoredX(const engine::SceneObject& o) { return dynamic_cast<engine::RectTransform&>(o.GetTransform()).AnchoredPosition().x; }
float ScaleX(const engine::SceneObject& o) { return o.GetTransform().LocalScale().x; }
float ScaleY(const engine::SceneObject& o) { return o.GetTransform().LocalScale().y; }
/// The local z angle in (-180, 180].
float SignedAngleZ(const engine::SceneObject& o) {
    // A turn to -15 may be stored as 345, which reads back here as 345 - 360 = -15.
    float z = o.GetTransform().LocalEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

/// A pulse of an element that rests at scale (2, 0.5).
void PulseFromRest(Widget& w) {
    // With factor 2 the y scale goes from 0.5 up to 1 and back, which shows that the factor
    // multiplies the rest scale instead of replacing it.
    w.GetTransform().SetLocalScale({2, 0.5f, 1});
    w.Pulse({2, 0.5f}, 1, 2, 0.5f);
}

struct EffectCase {
    const char* name;
    std::function<void(Widget&)> start;
    std::function<float(const engine::SceneObject&)> read;
    std::vector<float> afterEachFrame;  // frames of 1/8 s; each step of these effects is 1/4 s
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }

class UIMonoBehaviourEffect : public UIMonoBehaviourTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(UIMonoBehaviourEffect, MovesThroughItsStepsAndEndsAtRestOnTime) {
    const EffectCase& c = GetParam();
    c.start(widget);
    std::vector<float> seen;
    for (size_t i = 0; i < c.afterEachFrame.size(); ++i) {
        Step();
        seen.push_back(c.read(object));
    }
    ASSERT_EQ(seen.size(), c.afterEachFrame.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.afterEachFrame[i], 1e-4f) << "frame " << i + 1;
    EXPECT_EQ(engine.Routines().Count(), 0u);  // the effect is over ...
    EXPECT_TRUE(object.GetComponents<UIAnimation>().empty());  // ... and so are its tweens
}

// The last argument turns each case name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIMonoBehaviourEffect,
    testing::Values(
        // Shake(0, 3, 10, d): -10, +10, -10, then 0; (3 + 1) steps.
        EffectCase{"Shake", [](Widget& w) { w.Shake(0, 3, 10, 0.25f); }, AnchoredX, {-5, -10, 0, 10, 0, -10, -5, 0}},
        // Pulse((1, 1), 2, 1.2, 2d): up to 1.2 and back, twice; 2 pulses of two steps.
        EffectCase{"PulseX", [](Widget& w) { w.Pulse({1, 1}, 2, 1.2f, 0.5f); }, ScaleX, {1.1f, 1.2f, 1.1f, 1, 1.1f, 1.2f, 1.1f, 1}},
        EffectCase{"PulseY", PulseFromRest, ScaleY, {0.75f, 1, 0.75f, 0.5f}},
        // Twist(2, 15, d): 0 -> -15, -15 -> +15, +15 -> -15, -15 -> 0; (2 + 2) steps.
        EffectCase{"Twist", [](Widget& w) { w.Twist(2, 15, 0.25f); }, SignedAngleZ, {-7.5f, -15, 0, 15, 0, -15, -7.5f, 0}},
        // No swings: back from where the first step left it, without a jump.
        EffectCase{"TwistWithoutSwings", [](Widget& w) { w.Twist(0, 15, 0.25f); }, SignedAngleZ, {-7.5f, -15, -7.5f, 0}}),
    [](const testing::TestParamInfo<EffectCase>& param) { return std::string(param.param.name); });

// One frame takes the first pulse from 1 to 1.5. The second heads from 1.5 to 2 in two frames,
// giving 1.75 and 2, then returns to the rest scale it was handed, giving 1.5 and 1.
TEST_F(UIMonoBehaviourTest, PulseAgainStopsTheRunningPulseAndStartsFromTheCurrentScale) {
    widget.Pulse({1, 1}, 1, 2, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(ScaleX(object), 1.5f);
    widget.Pulse({1, 1}, 1, 2, 0.5f);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(ScaleX(object));
    }
    // The old pulse would have turned back at the second frame.
    EXPECT_EQ(seen, (std::vector<float>{1.75f, 2, 1.5f, 1}));
}

TEST_F(UIMonoBehaviourTest, ShakeWithoutARectangleIsRefused) {
    engine::SceneObject& plain = engine.GetScene().CreateObject("plain");
    Widget& w = plain.AddComponent<Widget>();
    testsupport::LogCapture log;
    w.Shake(0, 3, 10, 0.25f);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "[UIMonoBehaviour] Cannot shake GameObject plain: There is no RectTransform component."});
    EXPECT_EQ(engine.Routines().Count(), 0u);
    EXPECT_EQ(w.RectT(), nullptr);
}

TEST_F(UIMonoBehaviourTest, CGFindsOrAddsTheGroupAndCachesIt) {
    engine::CanvasGroup& group = widget.CG();
    EXPECT_EQ(object.GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_EQ(&widget.CG(), &group);
    // The group from the next CG call is checked against the component found on the object, not
    // against the old address, because a new group could be allocated in the same place.
    engine.GetScene().Destroy(group);
    Step();
    engine::CanvasGroup& replacement = widget.CG();
    EXPECT_EQ(object.GetComponent<engine::CanvasGroup>(), &replacement);
}

}  // namespace
}  // namespace Tarnwick
