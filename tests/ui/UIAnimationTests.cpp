/*
 * Checks UIAnimation, a component that moves one property of an object over time: scale, rotation,
 * rectangle, colour, text or group opacity. Tests get a tween from a static factory or with
 * AddComponent, set its options, call Play() and step frames of a fixed 1/8 s, so each expected
 * value can be worked out by hand. How a tween was made decides its end: a factory tween removes
 * itself when its run is complete, while an added one stays. Removal waits for the end of the
 * frame, which matters wherever a callback makes the next tween.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {
namespace {

using Type = UIAnimation::Type;
using Style = UIAnimation::Style;
using LoopType = UIAnimation::LoopType;

// Frames of 1/8 s: every time and duration below is exact in binary floating point.
constexpr float kFrame = 0.125f;

class UIAnimationTest : public testing::Test {
protected:
    UIAnimationTest() { engine.SetFixedDelta(kFrame); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    float ScaleX() const { return target.GetTransform().LocalScale().x; }

    engine::Engine engine;
    engine::SceneObject& target = engine.GetScene().CreateObject("target");
};

struct TimingCase {
    const char* name;
    Style style;
    float duration;
    int frames;
    float expectedScale;
    bool stillPlaying;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }

class UIAnimationTiming : public UIAnimationTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(UIAnimationTiming, WritesTheEasedValueOfTheElapsedTime) {
    const TimingCase& c = GetParam();
    // The range 0 to 8 turns eased fractions into whole scales: a quarter of the way is 2, a half
    // is 4.
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 8, c.duration);
    tween.style = c.style;
    tween.Play();
    Step(c.frames);
    EXPECT_FLOAT_EQ(ScaleX(), c.expectedScale);
    UIAnimation* live = UIAnimation::GetAnimation(target, Type::ScaleX);  // a finished one is gone
    EXPECT_EQ(live != nullptr && live->IsPlaying(), c.stillPlaying);
}

// One frame of 0.125 s out of 0.5 s is a progress of 0.25, so LinearQuarter writes 0.25 * 8 = 2. A
// run ends in the frame whose time reaches the duration, not in the one after: the fourth frame
// writes 8 and leaves nothing playing. A duration of 0 is complete in the first frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIAnimationTiming,
    testing::Values(TimingCase{"LinearQuarter", Style::Linear, 0.5f, 1, 2, true},
                    TimingCase{"LinearHalf", Style::Linear, 0.5f, 2, 4, true},
                    TimingCase{"LinearLastFrameWritesEnd", Style::Linear, 0.5f, 4, 8, false},
                    // 0.375 s of frames past a 0.3 s run: progress stops at 1.
                    TimingCase{"OvershotFrameWritesEnd", Style::Linear, 0.3f, 3, 8, false},
                    TimingCase{"EaseInHalf", Style::EaseIn, 0.5f, 2, 1, true},    // 0.5^3 * 8
                    TimingCase{"EaseOutHalf", Style::EaseOut, 0.5f, 2, 7, true},  // (1 - 0.5^3) * 8
                    TimingCase{"ZeroDurationEndsOnFirstFrame", Style::Linear, 0, 1, 8, false}),
    [](const testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

TEST_F(UIAnimationTest, ZeroDurationWithStartOnFirstFrameWritesTheEndInsidePlay) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 8, 0);
    tween.startOnFirstFrame = true;
    // No frame follows: with a duration of 0, the value that stands after Play() is the end value
    // 8, not the start value 0.
    tween.Play();
    EXPECT_EQ(ScaleX(), 8);
}

// The start value is written inside Play() although the 0.5 s delay has yet to run, so the object
// does not show its old scale while it waits. A tween in its delay does not count as playing.
TEST_F(UIAnimationTest, StartOnFirstFrameWritesTheStartBeforeTheDelay) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 3, 8, 0.5f);
    tween.startOnFirstFrame = true;
    tween.startDelay = 0.5f;
    tween.Play();
    EXPECT_EQ(ScaleX(), 3);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(UIAnimationTest, CustomCurveIsNotClampedForNumbers) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 10, 1);
    tween.style = Style::Custom;
    // Each key holds a time, a value and two tangents. At half time the curve is at 1.5, and a
    // number tween follows it past the target: 0 + 1.5 * 10 = 15, before it comes back to 10.
    tween.animationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    tween.Play();
    Step(4);
    EXPECT_FLOAT_EQ(ScaleX(), 15);
    Step(4);
    EXPECT_FLOAT_EQ(ScaleX(), 10);
}

TEST_F(UIAnimationTest, CustomStyleWithoutCurveIsRefused) {
    testsupport::LogCapture log;
    UIAnimation& tween = UIAnimation::RotationZ(target.GetTransform(), 0, 90, 1);
    tween.style = Style::Custom;
    tween.Play();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "[UIAnimation] Cannot play RotationZ animation on GameObject target: There is no animation curve."});
}

TEST_F(UIAnimationTest, RotationAndScaleKeepTheOtherAxes) {
    target.GetTransform().SetLocalScale({2, 3, 4});
    target.GetTransform().SetLocalEulerAngles({10, 20, 0});
    // These factories take no start value and read it from the transform. Both tweens can live on
    // one object because their types differ, and a duration of 0 completes them in the same frame.
    UIAnimation::ScaleY(target.GetTransform(), 5, 0).Play();
    UIAnimation::RotationZ(target.GetTransform(), 30, 0).Play();
    Step();
    engine::Vector3 scale = target.GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2);
    EXPECT_FLOAT_EQ(scale.y, 5);
    EXPECT_FLOAT_EQ(scale.z, 4);
    engine::Vector3 euler = target.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3f);
    EXPECT_NEAR(euler.y, 20, 1e-3f);
    EXPECT_NEAR(euler.z, 30, 1e-3f);
}

// --- end of a run, removal and reuse ---------------------------------------------------------

TEST_F(UIAnimationTest, FactoryTweenIsMarkedRemovedBeforeItsCallbackAndGoneAfterTheFrame) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 1, 0.25f);
    std::vector<engine::SceneObject*> finishedWith;
    bool removedWhenCalled = false;
    tween.OnAnimationFinished().Add([&](engine::SceneObject& o) {
        finishedWith.push_back(&o);
        // The tween can still be read here because removal waits until the frame ends. After that
        // frame the reference is dead, so the last check asks GetAnimation() instead.
        removedWhenCalled = tween.IsDestroyed();
    });
    tween.Play();
    Step();
    EXPECT_TRUE(finishedWith.empty());
    Step();
    EXPECT_EQ(finishedWith, std::vector<engine::SceneObject*>{&target});
    EXPECT_TRUE(removedWhenCalled);
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::ScaleX), nullptr);
}

TEST_F(UIAnimationTest, EditorTweenStaysAfterItsRun) {
    // Added by hand, the tween belongs to the object and is not removed on completion. Three
    // frames go one past its 0.25 s, so a late removal would show as well.
    UIAnimation& tween = target.AddComponent<UIAnimation>();
    tween.type = Type::ScaleX;
    tween.duration = 0.25f;
    tween.SetValues(0, 1);
    tween.playOnStart = true;
    Step(3);
    EXPECT_EQ(ScaleX(), 1);
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::ScaleX), &tween);
    EXPECT_FALSE(tween.IsDestroyed());
}

TEST_F(UIAnimationTest, FactoryReusesTheLiveTweenButNotARemovedOne) {
    UIAnimation& first = UIAnimation::ScaleX(target.GetTransform(), 0, 1, 0.125f);
    first.id = "kept";
    first.style = Style::EaseIn;
    // An object has one live factory tween per type here: the second call returns the first one
    // with new values and a new duration. A caller that needs the default style after such a reuse
    // has to set it again.
    UIAnimation& again = UIAnimation::ScaleX(target.GetTransform(), 5, 6, 0.25f);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.duration, 0.25f);
    EXPECT_EQ(again.FromValue(), 5);
    EXPECT_EQ(again.ToValue(), 6);
    EXPECT_EQ(again.id, "kept");  // everything else the factory does not set is kept
    EXPECT_EQ(again.style, Style::EaseIn);

    UIAnimation* madeInCallback = nullptr;
    // Runs in the frame in which the first tween ends. That tween still exists but is marked
    // removed; handing it out again would lose the new animation when the frame ends. The new
    // tween is not played, so it is still there for the lookup below.
    again.OnAnimationFinished().Add(
        [&](engine::SceneObject&) { madeInCallback = &UIAnimation::ScaleX(target.GetTransform(), 1, 0.125f); });
    again.Play();
    Step(2);
    ASSERT_NE(madeInCallback, nullptr);
    EXPECT_NE(madeInCallback, &first);  // same frame, but the first one is marked removed
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::ScaleX), madeInCallback);
    EXPECT_EQ(madeInCallback->id, "");
}

TEST_F(UIAnimationTest, StopKeepsTheValueAndCallsNothingBack) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 8, 0.5f);
    int finished = 0;
    tween.OnAnimationFinished().Add([&](engine::SceneObject&) { ++finished; });
    tween.Play();
    // One frame writes 8 * 0.25 = 2. The eight frames after Stop() last 1 s, twice the duration,
    // so a run that went on would show in the value, the callback or the removal.
    Step();
    tween.Stop();
    Step(8);
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(tween.IsDestroyed());
}

// --- loops and delays ------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType loop;
    float startDelay;
    bool useCurrentFrom;
    std::vector<float> scaleAfterEachFrame;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

class UIAnimationLoop : public UIAnimationTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(UIAnimationLoop, RunsForeverWithoutCallingBack) {
    const LoopCase& c = GetParam();
    target.GetTransform().SetLocalScale({0, 1, 1});
    UIAnimation& tween = c.useCurrentFrom ? UIAnimation::ScaleX(target.GetTransform(), 1, 0.25f)
                                          : UIAnimation::ScaleX(target.GetTransform(), 0, 1, 0.25f);
    tween.loopType = c.loop;
    tween.startDelay = c.startDelay;
    int finished = 0;
    tween.OnAnimationFinished().Add([&](engine::SceneObject&) { ++finished; });
    tween.Play();
    std::vector<float> seen;
    for (size_t i = 0; i < c.scaleAfterEachFrame.size(); ++i) {
        Step();
        seen.push_back(ScaleX());
    }
    // Compared without a tolerance, since the halves here are exact. A loop does not complete, so
    // it neither calls back nor gets removed, even though it came from a factory.
    EXPECT_EQ(seen, c.scaleAfterEachFrame);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(tween.IsDestroyed());
}

// A run of 0.25 s is two frames. Reverse comes back through 0.5 to 0, while Repeat jumps to its
// start and shows 0.5 again, so 0 is not seen after a frame. With the delay, the value holds at 0,
// 0, moves through 0.5 to 1, and holds at 1, 1 before it turns back.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIAnimationLoop,
    testing::Values(LoopCase{"Reverse", LoopType::Reverse, 0, false, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
                    // Every turn waits out the delay (two frames) before it moves.
                    LoopCase{"ReverseWithDelay", LoopType::Reverse, 0.25f, false,
                             {0, 0, 0.5f, 1, 1, 1, 0.5f, 0, 0, 0, 0.5f, 1}},
                    LoopCase{"Repeat", LoopType::Repeat, 0, false, {0.5f, 1, 0.5f, 1, 0.5f, 1}},
                    // The start is re-read at every repetition: after the first run it stays at the end.
                    LoopCase{"RepeatFromCurrent", LoopType::Repeat, 0, true, {0.5f, 1, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<LoopCase>& param) { return std::string(param.param.name); });

TEST_F(UIAnimationTest, StopDuringAPendingDelayDoesNotPreventTheStart) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 1, 0.25f);
    tween.startDelay = 0.25f;
    tween.Play();
    // Stop() ends a run, not a delay that is still waiting: the delay expires after two frames and
    // starts the tween, which needs two more to reach 1. Callers must not count on Stop() to
    // cancel a delayed start.
    tween.Stop();
    Step(2);
    EXPECT_TRUE(tween.IsPlaying());
    Step(2);
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(UIAnimationTest, DelayedPlayOnARunningTweenRestartsItWhenTheDelayExpires) {
    UIAnimation& tween = UIAnimation::ScaleX(target.GetTransform(), 0, 8, 0.5f);
    tween.Play();
    Step();
    tween.startDelay = 0.25f;
    // Each frame adds 2, so the old run goes from 2 through 4 to 6 while the new delay counts
    // down. The restart in that second frame resets the elapsed time without writing a value, so
    // the scale still reads 6; the next frame writes 2.
    tween.Play();
    Step(2);  // the current run goes on through the delay
    EXPECT_EQ(ScaleX(), 6);
    EXPECT_EQ(tween.ElapsedTime(), 0);  // and restarts as it expires
    Step();
    EXPECT_EQ(ScaleX(), 2);
}

TEST_F(UIAnimationTest, PlayOnStartStartsBeforeTheFirstFrame) {
    UIAnimation& tween = target.AddComponent<UIAnimation>();
    tween.type = Type::RotationZ;
    tween.SetValues(0, 80);
    tween.duration = 1;
    tween.playOnStart = true;
    // The first frame both starts the tween and advances it: 80 * 0.125 = 10. A start that came
    // after the frame's update would leave the angle at 0.
    Step();
    EXPECT_NEAR(target.GetTransform().LocalEulerAngles().z, 10, 1e-3f);
}

// --- operations by id ------------------------------------------------------------------------

TEST_F(UIAnimationTest, IdOperationsMatchExactlyAndOnlyOnThatObject) {
    // The child carries the same id to show that the operations do not go down the hierarchy, and
    // the id Pop differs in case alone to show that matching is case-sensitive.
    engine::SceneObject& child = engine.GetScene().CreateObject("child", &target);
    auto make = [](engine::SceneObject& o, Type type, const char* id) -> UIAnimation& {
        UIAnimation& a = o.AddComponent<UIAnimation>();
        a.type = type;
        a.id = id;
        a.duration = 1;
        return a;
    };
    UIAnimation& sx = make(target, Type::ScaleX, "pop");
    UIAnimation& sy = make(target, Type::ScaleY, "pop");
    UIAnimation& rz = make(target, Type::RotationZ, "Pop");
    UIAnimation& childSx = make(child, Type::ScaleX, "pop");

    EXPECT_EQ(UIAnimation::GetAnimationsById(target, "pop"), (std::vector<UIAnimation*>{&sx, &sy}));
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::RotationZ), &rz);
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::Width), nullptr);

    UIAnimation::PlayAllById(target, "pop");
    EXPECT_TRUE(sx.IsPlaying());
    EXPECT_TRUE(sy.IsPlaying());
    EXPECT_FALSE(rz.IsPlaying());
    EXPECT_FALSE(childSx.IsPlaying());
    UIAnimation::StopAllById(target, "pop");
    EXPECT_FALSE(sx.IsPlaying());
    EXPECT_FALSE(sy.IsPlaying());

    UIAnimation::DestroyAllAnimations(target);
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::RotationZ), &rz);  // pending until the frame ends
    Step();
    EXPECT_TRUE(target.GetComponents<UIAnimation>().empty());
    EXPECT_EQ(child.GetComponents<UIAnimation>().size(), 1u);
}

TEST_F(UIAnimationTest, TemplateCopyKeepsSettingsButNotTheRun) {
    UIAnimation& original = UIAnimation::ScaleX(target.GetTransform(), 2, 4, 1);
    original.id = "grow";
    // The listener does nothing, but it makes the original's event non-empty; without it the last
    // check would prove nothing. The frame run before the copy does the same for the elapsed time.
    original.OnAnimationFinished().Add([](engine::SceneObject&) {});
    original.Play();
    Step();
    engine::SceneObject& copy = engine.GetScene().Instantiate(target);
    UIAnimation* copied = UIAnimation::GetAnimation(copy, Type::ScaleX);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->id, "grow");
    EXPECT_EQ(copied->FromValue(), 2);
    EXPECT_EQ(copied->ToValue(), 4);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_EQ(copied->ElapsedTime(), 0);
    EXPECT_TRUE(copied->OnAnimationFinished().Empty());
}

// --- UI rectangle, graphic colour, text ------------------------------------------------------

struct RectCase {
    const char* name;
    UIAnimation& (*make)(engine::RectTransform&, float, float);  // the factory without `from`
    engine::Vector2 expectedPosition;
    engine::Vector2 expectedSize;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

class UIAnimationRect : public UIAnimationTest, public testing::WithParamInterface<RectCase> {};

TEST_P(UIAnimationRect, MovesOneAxisFromTheCurrentValueAndKeepsTheOther) {
    auto& rect = target.ReplaceTransform<engine::RectTransform>();
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({30, 40});
    GetParam().make(rect, 0, 0.25f).Play();
    Step();  // halfway from the current value to 0
    EXPECT_EQ(rect.AnchoredPosition(), GetParam().expectedPosition);
    EXPECT_EQ(rect.SizeDelta(), GetParam().expectedSize);
}

// One frame is half of 0.25 s, so the animated number is halved on its way to 0 and the other
// three keep their values: PositionX turns 10 into 5, Height turns 40 into 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIAnimationRect,
    testing::Values(RectCase{"PositionX", &UIAnimation::PositionX, {5, 20}, {30, 40}},
                    RectCase{"PositionY", &UIAnimation::PositionY, {10, 10}, {30, 40}},
                    RectCase{"Width", &UIAnimation::Width, {10, 20}, {15, 40}},
                    RectCase{"Height", &UIAnimation::Height, {10, 20}, {30, 20}}),
    [](const testing::TestParamInfo<RectCase>& param) { return std::string(param.param.name); });

struct MissingTargetCase {
    const char* name;
    Type type;
    const char* expectedError;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const MissingTargetCase& c, std::ostream* out) { *out << c.name; }

class UIAnimationMissingTarget : public UIAnimationTest, public testing::WithParamInterface<MissingTargetCase> {};

TEST_P(UIAnimationMissingTarget, LogsAndChangesNothing) {
    // The target is a bare object with a plain transform, so each type in the cases lacks the
    // component it would write to.
    UIAnimation& tween = target.AddComponent<UIAnimation>();
    tween.type = GetParam().type;
    tween.SetValues(0, 1);
    tween.duration = 1;
    // This option makes Play() write a value at once, so the check for the missing component has
    // to come before the first write.
    tween.startOnFirstFrame = true;
    testsupport::LogCapture log;
    tween.Play();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{GetParam().expectedError});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIAnimationMissingTarget,
    testing::Values(
        MissingTargetCase{"PositionX", Type::PositionX,
                          "[UIAnimation] Cannot play PositionX animation on GameObject target: There is no RectTransform component."},
        MissingTargetCase{"Height", Type::Height,
                          "[UIAnimation] Cannot play Height animation on GameObject target: There is no RectTransform component."},
        MissingTargetCase{"Color", Type::Color,
                          "[UIAnimation] Cannot play Color animation on GameObject target: There is no Graphic component."}),
    [](const testing::TestParamInfo<MissingTargetCase>& param) { return std::string(param.param.name); });

TEST_F(UIAnimationTest, ColorClampsAnOvershootingCurve) {
    auto& image = target.AddComponent<engine::Image>();
    UIAnimation& tween = UIAnimation::Color(image, {0, 0, 0, 0}, {1, 0.5f, 0, 1}, 1);
    tween.style = Style::Custom;
    // The progress is clamped, not each colour channel: at 1.5 the green would be 0.5 * 1.5 =
    // 0.75, a legal value, yet 0.5 is expected. At -0.5 the result is the start colour.
    tween.animationCurve = engine::AnimationCurve({{0, -0.5f, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
    tween.startOnFirstFrame = true;
    tween.Play();
    EXPECT_EQ(image.GetColor(), engine::Color(0, 0, 0, 0));  // curve at -0.5
    Step(4);
    EXPECT_EQ(image.GetColor(), engine::Color(1, 0.5f, 0, 1));  // curve at 1.5
}

TEST_F(UIAnimationTest, ColorWithoutStartFadesFromTheCurrentTint) {
    auto& image = target.AddComponent<engine::Image>();
    image.SetColor({0, 0, 1, 1});
    UIAnimation::Color(image, {1, 0, 0, 0}, 0.25f).Play();
    Step();
    EXPECT_EQ(image.GetColor(), engine::Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(UIAnimationTest, SwapTextFadesOutSwapsAndFadesBackToOpaque) {
    auto& text = target.AddComponent<engine::Text>();
    text.SetText("old");
    text.SetColor({0.2f, 0.4f, 0.6f, 0.25f});
    // Starts by itself, without a Play() call, and splits the 1 s into two fades of four frames.
    // The first starts at alpha 1, not at the text's own 0.25: its first frame gives 1 - 0.578125.
    // The second ends at 1, so the earlier alpha is not restored.
    UIAnimation::SwapText(text, "new", 1);
    std::vector<std::pair<std::string, float>> seen;  // string and alpha after each frame
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.emplace_back(text.GetText(), text.GetColor().a);
    }
    // EaseOut over four frames: 1 - (1 - p)^3 at p = 1/4, 1/2, 3/4, 1.
    std::vector<std::pair<std::string, float>> expected = {
        {"old", 1 - 0.578125f}, {"old", 1 - 0.875f}, {"old", 1 - 0.984375f}, {"new", 0},
        {"new", 0.578125f},     {"new", 0.875f},     {"new", 0.984375f},     {"new", 1}};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        // Frame 4 pairs the new string with alpha 0: the swap is made as the fade-out ends, when
        // it cannot be seen.
        EXPECT_EQ(seen[i].first, expected[i].first) << "frame " << i + 1;
        EXPECT_NEAR(seen[i].second, expected[i].second, 1e-6f) << "frame " << i + 1;
    }
    EXPECT_FLOAT_EQ(text.GetColor().r, 0.2f);
    EXPECT_TRUE(target.GetComponents<UIAnimation>().empty());
}

// --- group opacity ---------------------------------------------------------------------------

TEST_F(UIAnimationTest, AlphaAddsAGroupThatLetsThePointerThroughAndRemovesItWithTheTween) {
    UIAnimation& fade = UIAnimation::Alpha(target, 0, 1, 0.25f);
    fade.Play();
    // The object had no group, so the tween brought one. This pointer is good until the fade ends;
    // the group goes with the tween, and the checks after the second frame therefore look it up
    // anew.
    auto* group = target.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->blocksRaycasts);
    Step();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    Step();
    EXPECT_EQ(target.GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(UIAnimation::GetAnimation(target, Type::Alpha), nullptr);
}

TEST_F(UIAnimationTest, AlphaKeepsTheObjectsOwnGroup) {
    auto& own = target.AddComponent<engine::CanvasGroup>();
    own.alpha = 0.25f;
    // Half way from 0.25 to 1 is 0.625. The tween did not add this group, so it neither removes it
    // nor changes its raycast setting.
    UIAnimation::Alpha(target, 1, 0.25f).Play();  // from the group's current alpha
    Step();
    EXPECT_FLOAT_EQ(own.alpha, 0.625f);
    Step();
    EXPECT_EQ(target.GetComponent<engine::CanvasGroup>(), &own);
    EXPECT_TRUE(own.blocksRaycasts);
    EXPECT_EQ(own.alpha, 1);
}

TEST_F(UIAnimationTest, AlphaTweenMadeAsAnotherEndsUsesAFreshGroup) {
    // The first fade's group goes at the end of this frame; the second must not write into it.
    UIAnimation& first = UIAnimation::Alpha(target, 1, 0, 0.125f);
    // The callback runs while the first group is still attached. A second fade that took it over
    // would lose it as the frame ends, so the single group found afterwards has to be a new one.
    // One frame later it stands at 0.125 / 0.25 = 0.5.
    first.OnAnimationFinished().Add([&](engine::SceneObject& o) { UIAnimation::Alpha(o, 0, 1, 0.25f).Play(); });
    first.Play();
    Step();
    auto groups = target.GetComponents<engine::CanvasGroup>();
    ASSERT_EQ(groups.size(), 1u);
    Step();
    EXPECT_FLOAT_EQ(groups[0]->alpha, 0.5f);
}

TEST_F(UIAnimationTest, ReverseAlphaLoopAlternatesAndKeepsItsGroup) {
    UIAnimation& pulse = UIAnimation::Alpha(target, 0, 1, 0.25f);
    pulse.loopType = LoopType::Reverse;
    pulse.Play();
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        Step();
        // Looked up again after each frame; a group removed at a turning point would give null
        // here. Six frames are three runs: up, down and up again.
        seen.push_back(target.GetComponent<engine::CanvasGroup>()->alpha);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(target.GetComponents<engine::CanvasGroup>().size(), 1u);
}

}  // namespace
}  // namespace Tarnwick
