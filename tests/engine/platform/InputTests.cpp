/*
 * Drives a real engine frame by frame and checks what touches, the mouse and keys look like after
 * each frame. Tests inject events, run one frame and then read the input state, because an
 * injected event shows only once a frame has taken it in. Finger 0 doubles as the mouse: it moves
 * the pointer and works button 0, so the touch tests check both views of the same event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class InputFrames : public ::testing::Test {
protected:
    InputFrames() { engine.SetFixedDelta(0.02f); }
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this reference is
    // taken from it.
    Input& input = engine.GetService<Input>();
};

struct TouchStep {
    const char* what;
    std::optional<TouchPhase> inject;  // injected before the frame (none: no event)
    Vector2 position;
    // What the frame then shows for finger 0 (none: no touch at all).
    std::optional<TouchPhase> phase;
    // Movement since the frame before: from {100, 200} to {130, 160} gives {30, -40}. A frame
    // without movement must show zero, not the last value.
    Vector2 delta;
    bool buttonDown, buttonHeld, buttonUp;
};

TEST_F(InputFrames, ATouchGoesThroughItsPhasesOneFrameEach) {
    const std::vector<TouchStep> steps = {
        {"finger lands", TouchPhase::Began, {100, 200}, TouchPhase::Began, {0, 0}, true, true, false},
        {"finger rests", std::nullopt, {}, TouchPhase::Stationary, {0, 0}, false, true, false},
        {"finger moves", TouchPhase::Moved, {130, 160}, TouchPhase::Moved, {30, -40}, false, true, false},
        {"finger rests again", std::nullopt, {}, TouchPhase::Stationary, {0, 0}, false, true, false},
        {"finger lifts", TouchPhase::Ended, {130, 160}, TouchPhase::Ended, {0, 0}, false, false, true},
        {"touch is gone", std::nullopt, {}, std::nullopt, {0, 0}, false, false, false},
    };
    for (const TouchStep& s : steps) {
        // Resting steps inject nothing, so the change to Stationary and the removal after Ended
        // must come from the frame itself.
        if (s.inject) input.InjectTouch(0, s.position, *s.inject);
        engine.RunFrame();
        // Fatal on a mismatch, since the touch at index 0 is read next.
        ASSERT_EQ(input.TouchCount(), s.phase ? 1 : 0) << s.what;
        if (s.phase) {
            EXPECT_EQ(input.GetTouch(0).phase, *s.phase) << s.what;
            EXPECT_EQ(input.GetTouch(0).deltaPosition, s.delta) << s.what;
        }
        EXPECT_EQ(input.GetMouseButtonDown(0), s.buttonDown) << s.what;
        EXPECT_EQ(input.GetMouseButton(0), s.buttonHeld) << s.what;
        EXPECT_EQ(input.GetMouseButtonUp(0), s.buttonUp) << s.what;
    }
    EXPECT_EQ(input.MousePosition(), (Vector2{130, 160})) << "the pointer stays where the finger left";
}

TEST_F(InputFrames, ATapWithinOneFrameIsSeenBeganAndEndedThatFrame) {
    input.InjectTouch(0, {10, 10}, TouchPhase::Began);
    // Both events fall into one frame. The touch can show only its last phase, Ended, but the
    // button must report both edges, or a quick tap would be lost to code that waits for a press.
    input.InjectTouch(0, {12, 10}, TouchPhase::Ended);
    engine.RunFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    engine.RunFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, ASecondFingerKeepsItsOwnPhaseAndLeavesButtonZeroAndThePointerAlone) {
    input.InjectTouch(0, {10, 10}, TouchPhase::Began);
    engine.RunFrame();
    input.InjectTouch(1, {50, 50}, TouchPhase::Began);
    engine.RunFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    // Finger 0 had no event in this frame, so the landing of finger 1 must not pass its Began on
    // to it.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vector2{10, 10})) << "the pointer stays with finger 0 when another lands";
    input.InjectTouch(1, {80, 20}, TouchPhase::Moved);
    input.InjectTouch(0, {12, 14}, TouchPhase::Moved);
    engine.RunFrame();
    EXPECT_EQ(input.MousePosition(), (Vector2{12, 14})) << "only finger 0 moves the pointer";
    // Only finger 1 has an event here; lifting it must neither release button 0 nor pull the
    // pointer to {90, 20}.
    input.InjectTouch(1, {90, 20}, TouchPhase::Ended);
    engine.RunFrame();
    EXPECT_TRUE(input.GetMouseButton(0)) << "finger 0 still holds button 0";
    EXPECT_EQ(input.MousePosition(), (Vector2{12, 14}));
}

TEST_F(InputFrames, MouseButtonsAndKeysGoDownForOneFrame) {
    input.InjectMouseMove({5, 6});
    input.InjectMouseButton(0, true);
    input.InjectKeyDown(Key::Escape);
    engine.RunFrame();
    EXPECT_EQ(input.MousePosition(), (Vector2{5, 6}));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    // A key that was not injected stays up while another goes down.
    EXPECT_FALSE(input.GetKeyDown(Key::F12));

    engine.RunFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));

    input.InjectMouseButton(0, false);
    engine.RunFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputFrames, InjectedEventsWaitForTheNextFrame) {
    // An empty frame first, so the injection falls between two frames.
    engine.RunFrame();
    input.InjectMouseButton(0, true);
    EXPECT_FALSE(input.GetMouseButton(0));
    engine.RunFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
}

}  // namespace
