/*
 * Checks how a ToggleSlider moves its knob, blends its looks and reports changes, both when called
 * from code and when pressed and dragged. The fixture builds the switch on an inactive object, so
 * a test can alter settings first and then call Begin() to start it. A listener appends each
 * notice to one list, which shows the number and order of notices as well as the final state.
 * Frames are stepped to look at the knob during and after its slide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiTestScene.h"
#include "ui/ToggleSlider.h"

namespace Tarnwick {
namespace {

// A 200-wide track at the screen centre (540, 960) of a 1080 x 1920 screen: canvas units are
// pixels, so the track runs from x = 440 to 640 and the knob's x from -100 to +100.
class ToggleSliderTest : public testing::Test {
protected:
    ToggleSliderTest() {
        engine::Image& track = ui.AddGraphic<engine::Image>("toggle", {0, 0}, {200, 80});
        object = &track.GetSceneObject();
        object->SetActive(false);  // settings first, as an editor sets them before the start
        toggle = &object->AddComponent<ToggleSlider>();
        engine::Image& knob = ui.AddGraphic<engine::Image>("knob", {0, 0}, {80, 80}, object);
        // The knob lies over the track that carries the switch; without raycasts it cannot catch a
        // press meant for the track.
        knob.raycastTarget = false;
        onLabel = &ui.AddGraphic<engine::Text>("on", {0, 0}, {80, 80}, object);
        offLabel = &ui.AddGraphic<engine::Text>("off", {0, 0}, {80, 80}, object);
        toggle->handle = engine::Handle<engine::RectTransform>(knob.GetRectTransform());
        toggle->handleSlideArea = engine::Handle<engine::RectTransform>(track.GetRectTransform());
        toggle->handleColorGraphic = engine::Handle<engine::Graphic>(knob);
        // Pure green and pure red share no channel, so a blend shows as both being above 0 at
        // once.
        toggle->handleOnColor = {0, 1, 0, 1};
        toggle->handleOffColor = {1, 0, 0, 1};
        toggle->onText = engine::Handle<engine::Text>(*onLabel);
        toggle->offText = engine::Handle<engine::Text>(*offLabel);
        toggle->handleAnimSpeed = 0.25f;
        toggle->SetOnValueChanged([this](bool on) { changes.push_back(on); });
        knobImage = &knob;
    }
    void Begin() {
        object->SetActive(true);
        ui.engine.RunFrame();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) ui.engine.RunFrame();
    }
    // The knob's centre travels the full width of the track: -100 is off, 100 is on and 0 is the
    // middle.
    float KnobX() const { return toggle->handle->AnchoredPosition().x; }

    uitest::UiTestScene ui;
    engine::SceneObject* object = nullptr;
    ToggleSlider* toggle = nullptr;
    engine::Image* knobImage = nullptr;
    engine::Text* onLabel = nullptr;
    engine::Text* offLabel = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleSliderTest, StartTakesTheDefaultSilentlyButKeepsAStateSetBeforeIt) {
    toggle->defaultIsOn = false;
    Begin();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), -100);
    EXPECT_TRUE(changes.empty()) << "the start must not overwrite a listener's saved state";
    EXPECT_EQ(knobImage->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(onLabel->GetColor().a, 0);
    EXPECT_EQ(offLabel->GetColor().a, 1);

    // A settings popup may set its switch before the switch's own start ran.
    engine::Image& other = ui.AddGraphic<engine::Image>("other", {0, 300}, {200, 80});
    other.GetSceneObject().SetActive(false);
    auto& early = other.GetSceneObject().AddComponent<ToggleSlider>();
    early.defaultIsOn = true;
    // The default is the opposite state, so a start that applied it regardless would turn the
    // switch on and fail the check. The settings popup depends on this order being allowed.
    early.SetToggle(false, false);
    other.GetSceneObject().SetActive(true);
    Step(1);
    EXPECT_FALSE(early.IsOn());
}

TEST_F(ToggleSliderTest, SetToggleNotifiesAlwaysAndJumpsWithoutAnimSpeed) {
    Begin();
    toggle->SetToggle(true, false);
    EXPECT_EQ(changes, std::vector<bool>{true}) << "also when the state does not change";
    // With a speed of 0 the request to animate in the next call has no effect: the knob is at its
    // end when SetToggle returns, with no frame run.
    toggle->handleAnimSpeed = 0;
    toggle->SetToggle(false, true);
    EXPECT_FLOAT_EQ(KnobX(), -100);
    EXPECT_FALSE(toggle->IsHandleAnimating());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleSliderTest, AnimatedToggleSlidesAndBlendsTheLooksOnTheWay) {
    Begin();
    ASSERT_TRUE(toggle->IsOn());
    toggle->Toggle();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(toggle->IsHandleAnimating());
    // Five frames are about 0.08 s of the 0.25 s slide, so knob and colours must be strictly
    // between their ends. The 20 frames further down bring the total to about 0.42 s, well past
    // the end.
    Step(5);
    EXPECT_LT(KnobX(), 100);
    EXPECT_GT(KnobX(), -100);
    float blend = onLabel->GetColor().a;
    EXPECT_GT(blend, 0);
    EXPECT_LT(blend, 1);
    // The two labels cross-fade: their alphas add up to 1 at each point of the slide.
    EXPECT_NEAR(offLabel->GetColor().a, 1 - blend, 1e-5f);
    EXPECT_GT(knobImage->GetColor().r, 0);  // between the on and off tints
    EXPECT_GT(knobImage->GetColor().g, 0);
    Step(20);
    EXPECT_FALSE(toggle->IsHandleAnimating());
    EXPECT_FLOAT_EQ(KnobX(), -100);
    EXPECT_EQ(onLabel->GetColor().a, 0);
    EXPECT_EQ(knobImage->GetColor(), (engine::Color{1, 0, 0, 1}));
}

// Pointer paths, in screen pixels (y up): the track's centre is (540, 960).
struct PointerCase {
    const char* name;
    bool followsMouse;
    bool startOn;
    std::vector<float> pressDragReleaseX;  // press at the first, drag through the middle ones, release at the last
    float expectedKnobXWhileHeld;          // after the last drag (NAN: not checked)
    bool expectedOn;
    std::vector<bool> expectedChanges;
};
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

class ToggleSliderPointer : public ToggleSliderTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(ToggleSliderPointer, DecidesWhereItShould) {
    const PointerCase& c = GetParam();
    toggle->handleFollowsMouse = c.followsMouse;
    toggle->defaultIsOn = c.startOn;
    Begin();
    const std::vector<float>& xs = c.pressDragReleaseX;
    ui.Press({xs.front(), 960});
    // Skips the first and the last entry, so a list of two, such as {470, 470}, is a tap without a
    // drag.
    for (size_t i = 1; i + 1 < xs.size(); ++i) ui.PointerTo({xs[i], 960});
    if (!std::isnan(c.expectedKnobXWhileHeld)) {
        EXPECT_NEAR(KnobX(), c.expectedKnobXWhileHeld, 1e-3f);
        // The looks follow the held knob: the on label shows by how far it is over.
        Step(1);
        // Maps the knob's range of -100 to 100 onto an alpha of 0 to 1: a knob held at 70 gives
        // (70 + 100) / 200 = 0.85.
        EXPECT_NEAR(onLabel->GetColor().a, (c.expectedKnobXWhileHeld + 100) / 200, 1e-3f);
    }
    ui.Release({xs.back(), 960});
    Step(30);
    EXPECT_EQ(toggle->IsOn(), c.expectedOn);
    EXPECT_FLOAT_EQ(KnobX(), c.expectedOn ? 100 : -100);
    EXPECT_EQ(changes, c.expectedChanges);
}

// The held knob stands at the pointer's x minus 540: 610 gives 70, and 900 would give 360 but
// stops at the track's end, 100. On release the side of the middle decides: 520 is -20 and
// switches off, while 580 is 40, so a switch that was on slides back and sends no notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleSliderPointer,
    testing::Values(
        PointerCase{"TapOnTheOffHalfSwitchesOffAtOnce", false, true, {470, 470}, NAN, false, {false}},
        PointerCase{"TapOnTheOnHalfOfAnOnSwitchDoesNothing", false, true, {600, 600}, NAN, true, {}},
        PointerCase{"TapOnTheOnHalfSwitchesOn", false, false, {630, 630}, NAN, true, {true}},
        PointerCase{"FollowedKnobIsDecidedOnRelease", true, false, {450, 520, 610, 610}, 70, true, {true}},
        PointerCase{"FollowedKnobClampsToTheTrack", true, false, {450, 900, 900}, 100, true, {true}},
        PointerCase{"FollowedKnobDraggedAcrossSwitchesOnRelease", true, true, {620, 560, 520, 520}, -20, false, {false}},
        PointerCase{"FollowedKnobReturnsHomeWithoutANotice", true, true, {620, 580, 580}, 40, true, {}}),
    [](const testing::TestParamInfo<PointerCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tarnwick
