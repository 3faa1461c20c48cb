/*
 * Shows and hides popups through PopupManager and directly, then checks the order of events, the
 * opacity, the stack and which button gets a tap. JournalPopup and Recorder write into one shared
 * journal, so popup events and closing callbacks can be compared as a single sequence. Popups must
 * be added before CreateManager, which activates the manager, lets it initialize them and empties
 * the journal. The fixture's frames have a fixed length, so a test picks the exact point of a fade
 * by the number of steps.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {
namespace {

// An eighth of a second is exact in binary, so four frames add up to exactly 0.5 s, the default
// fade in these tests. That is what lets opacities at the end of a fade be compared with plain
// equality.
constexpr float kFrame = 0.125f;

/// Writes what happens to it into a shared journal.
class JournalPopup : public engine::ComponentOf<JournalPopup, Popup> {
public:
    // Must be set before the manager is created, because Initialize already writes through it.
    std::vector<std::string>* journal = nullptr;
    std::function<void()> duringHiding;  // runs inside OnHiding, before the base leaves the stack

    void Initialize() override { journal->push_back(GetSceneObject().Name() + " initialize"); }
    void OnShowing(const std::optional<PopupData>& inData) override {
        Popup::OnShowing(inData);
        journal->push_back(GetSceneObject().Name() + " showing" + (inData ? " with " + std::to_string(inData->size()) : ""));
    }
    void OnHiding() override {
        journal->push_back(GetSceneObject().Name() + " hiding");
        if (duringHiding) duringHiding();
        Popup::OnHiding();
    }
};

struct Closed {
    bool cancelled;
    std::optional<PopupData> outData;
};

class PopupTest : public testing::Test {
protected:
    PopupTest() {
        engine.SetFixedDelta(kFrame);
        managerObject.SetActive(false);  // registry first, then creation (as the editor does)
        manager = &managerObject.AddComponent<PopupManager>();
    }

    JournalPopup& AddPopup(const std::string& id, float animDuration = 0.5f) {
        engine::SceneObject& object = engine.GetScene().CreateObject(id);
        object.ReplaceTransform<engine::RectTransform>();
        object.SetActive(false);
        JournalPopup& popup = object.AddComponent<JournalPopup>();
        popup.journal = &journal;
        popup.animDuration = animDuration;
        // The id doubles as the object's name, which is why journal entries start with the id.
        manager->popupInfos.push_back({id, &popup});
        return popup;
    }
    /// Creates the manager (which initializes the popups) and starts the journal afresh.
    void CreateManager() {
        managerObject.SetActive(true);
        journal.clear();
    }

    /// A closing callback that records its calls under `name`.
    PopupClosed Recorder(const std::string& name) {
        return [this, name](bool cancelled, const std::optional<PopupData>& outData) {
            journal.push_back(name + (cancelled ? " cancelled" : " done"));
            closed.push_back({cancelled, outData});
        };
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    // A popup without a CanvasGroup counts as fully opaque.
    static float Opacity(const Popup& popup) {
        auto* group = popup.GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    // The stack may list one popup twice, so this only tells whether at least one entry is left.
    bool InStack(const Popup& popup) const {
        for (auto& p : manager->ActivePopups())
            if (p.Get() == &popup) return true;
        return false;
    }

    engine::Engine engine;
    // Built from the engine's scene, so it has to stay below engine in the declaration order.
    engine::SceneObject& managerObject = engine.GetScene().CreateObject("popups");
    PopupManager* manager = nullptr;
    std::vector<std::string> journal;
    std::vector<Closed> closed;
};

TEST_F(PopupTest, ManagerCreationInitializesEveryRegisteredPopupInOrder) {
    AddPopup("b");
    AddPopup("a");
    // Activated directly, since CreateManager would clear the two entries under test. "b" is
    // registered before "a" so that alphabetical order would fail.
    managerObject.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b initialize", "a initialize"}));
    EXPECT_EQ(PopupManager::Instance(), manager);
}

TEST_F(PopupTest, ShowActivatesFromTransparentAndFillsFromTheInput) {
    JournalPopup& popup = AddPopup("level_complete");
    CreateManager();
    manager->Show("level_complete", PopupData{1, 2, 3});
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(popup.IsShowing());
    // Read before any frame has run: Show itself makes the popup transparent, so no frame draws it
    // opaque first.
    EXPECT_EQ(Opacity(popup), 0);
    EXPECT_EQ(journal.back(), "level_complete showing with 3");
    Step(2);
    EXPECT_FLOAT_EQ(Opacity(popup), 0.5f);  // a fade is linear
    Step(2);
    EXPECT_EQ(Opacity(popup), 1);
}

TEST_F(PopupTest, CloseRunsCallbackThenFadeThenLeavesStackThenDeactivatesAfterAnimDuration) {
    JournalPopup& popup = AddPopup("p");
    CreateManager();
    manager->Show("p", std::nullopt, [&](bool, const std::optional<PopupData>&) {
        journal.push_back("callback");
        EXPECT_TRUE(InStack(popup));
        EXPECT_EQ(Opacity(popup), 1);  // the fade has not started
    });
    // The fade-in has to finish first, or the checks for opacity 1 during closing would see a
    // half-shown popup.
    Step(4);
    popup.duringHiding = [&] {
        EXPECT_EQ(Opacity(popup), 1);  // the fade started at 1 ...
        UIAnimation* fade = UIAnimation::GetAnimation(popup.GetSceneObject(), UIAnimation::Type::Alpha);
        ASSERT_NE(fade, nullptr);
        EXPECT_TRUE(fade->IsPlaying());  // ... and is running
        EXPECT_TRUE(InStack(popup));
    };
    popup.Hide(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"p showing", "callback", "p hiding"}));
    EXPECT_FALSE(InStack(popup));
    EXPECT_FALSE(popup.IsShowing());
    // After 0.375 s the popup is still fading, so its object must stay active; the fourth frame
    // completes the 0.5 s.
    Step(3);
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    EXPECT_GT(Opacity(popup), 0);
    Step();  // animDuration (0.5 s) after Hide
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
}

TEST_F(PopupTest, HideWithActionReportsTheActionNotCancelled) {
    JournalPopup& popup = AddPopup("p");
    CreateManager();
    manager->Show("p", std::nullopt, Recorder("caller"));
    popup.HideWithAction("retry");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_FALSE(closed[0].cancelled);
    ASSERT_TRUE(closed[0].outData.has_value());
    ASSERT_EQ(closed[0].outData->size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(closed[0].outData->at(0)), "retry");
}

TEST_F(PopupTest, HidingAHiddenPopupDoesNothing) {
    JournalPopup& popup = AddPopup("p");
    CreateManager();
    manager->Show("p", std::nullopt, Recorder("caller"));
    popup.Hide(true);
    popup.Hide(false);
    EXPECT_EQ(closed.size(), 1u);
}

struct BackKeyCase {
    const char* name;
    std::vector<bool> closableInOpenOrder;  // one popup per entry, opened in this order
    bool expectedHandled;
    std::vector<std::string> expectedJournalTail;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

// PopupTest is a plain fixture, so the parameter interface is mixed in here to use it with TEST_P.
class PopupBackKey : public PopupTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(PopupBackKey, ClosesOnlyAClosableTopmostPopup) {
    const BackKeyCase& c = GetParam();
    std::vector<JournalPopup*> popups;
    for (size_t i = 0; i < c.closableInOpenOrder.size(); ++i) {
        popups.push_back(&AddPopup("p" + std::to_string(i)));
        popups.back()->canAndroidBackClosePopup = c.closableInOpenOrder[i];
    }
    CreateManager();
    // Shown by rising index, so the highest index is the topmost popup and cb1 belongs to p1.
    for (size_t i = 0; i < popups.size(); ++i) manager->Show("p" + std::to_string(i), std::nullopt, Recorder("cb" + std::to_string(i)));
    journal.clear();

    // True means the key was used up, which also holds when the topmost popup refuses to close;
    // among these cases false belongs to the empty stack alone.
    EXPECT_EQ(manager->CloseActivePopup(), c.expectedHandled);
    EXPECT_EQ(journal, c.expectedJournalTail);
    for (const Closed& call : closed) {
        EXPECT_TRUE(call.cancelled);
        EXPECT_FALSE(call.outData.has_value());
    }
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupBackKey,
    testing::Values(BackKeyCase{"NoPopupLeavesTheKeyToTheScreens", {}, false, {}},
                    BackKeyCase{"TwoOpenClosesTheTopmostCancelled", {true, true}, true, {"cb1 cancelled", "p1 hiding"}},
                    BackKeyCase{"TopmostRefusesButConsumesTheKey", {true, false}, true, {}}),
    [](const testing::TestParamInfo<BackKeyCase>& param) { return std::string(param.param.name); });

TEST_F(PopupTest, BackKeyTwiceClosesTheTwoPopupsTopmostFirst) {
    AddPopup("under");
    AddPopup("over");
    CreateManager();
    manager->Show("under", std::nullopt, Recorder("under-cb"));
    manager->Show("over", std::nullopt, Recorder("over-cb"));
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_TRUE(manager->CloseActivePopup());
    EXPECT_FALSE(manager->CloseActivePopup());
    EXPECT_EQ(journal, (std::vector<std::string>{"under showing", "over showing", "over-cb cancelled", "over hiding", "under-cb cancelled", "under hiding"}));
}

TEST_F(PopupTest, ShowingAShowingPopupOnlyReplacesItsCallbackAndStacksItAgain) {
    JournalPopup& popup = AddPopup("p");
    CreateManager();
    manager->Show("p", std::nullopt, Recorder("first"));
    Step(2);
    // The popup now gets a second entry in the stack, and this input does not reach OnShowing,
    // which is not run again.
    manager->Show("p", PopupData{7}, Recorder("second"));
    EXPECT_EQ(journal, std::vector<std::string>{"p showing"});  // no second OnShowing
    EXPECT_EQ(manager->ActivePopups().size(), 2u);
    // Three frames in all, 0.375 of 0.5 s; a restarted fade would be at a lower value.
    Step();
    EXPECT_FLOAT_EQ(Opacity(popup), 0.75f);  // the fade-in was not restarted

    popup.Hide(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"p showing", "second cancelled", "p hiding"}));
    EXPECT_EQ(manager->ActivePopups().size(), 1u);  // one entry leaves per hide
}

TEST_F(PopupTest, UnknownIdIsLoggedAndNeverCallsBack) {
    AddPopup("p");
    CreateManager();
    testsupport::LogCapture log;
    manager->Show("settings", std::nullopt, Recorder("caller"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[PopupController] Popup with id settings does not exist"});
    EXPECT_TRUE(manager->ActivePopups().empty());
    Step(8);
    EXPECT_TRUE(closed.empty());
}

TEST_F(PopupTest, ZeroAnimDurationIsOpaqueAtOnceAndGoneOnTheFirstFrameAfterHide) {
    JournalPopup& popup = AddPopup("p", 0);
    CreateManager();
    manager->Show("p");
    EXPECT_EQ(Opacity(popup), 1);
    Step();
    popup.Hide(false);
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    Step();
    EXPECT_FALSE(popup.GetSceneObject().ActiveSelf());
}

TEST_F(PopupTest, ZoomScalesTheContainerFromZeroThroughTheCurve) {
    JournalPopup& popup = AddPopup("p", 1);
    // The zoom scales this child, while the opacity is read from the popup itself.
    engine::SceneObject& window = engine.GetScene().CreateObject("window", &popup.GetSceneObject());
    popup.animContainer = &window.ReplaceTransform<engine::RectTransform>();
    popup.animType = Popup::AnimType::Zoom;
    popup.animCurve = engine::AnimationCurve::Overshoot(1.1f);
    CreateManager();
    manager->Show("p");
    EXPECT_EQ(window.GetTransform().LocalScale().x, 0);
    EXPECT_EQ(window.GetTransform().LocalScale().y, 0);
    EXPECT_EQ(Opacity(popup), 0);
    // The duration is 1 s here, so eight frames make the whole animation and four are half. The
    // opacity is then well past the 0.5 of a linear fade.
    Step(4);
    EXPECT_FLOAT_EQ(Opacity(popup), 0.875f);  // EaseOut at half time
    // At six of eight frames the curve is above 1, which shows the scale is not clamped on its way
    // to the final 1.
    Step(2);
    EXPECT_GT(window.GetTransform().LocalScale().x, 1);  // past the peak of the overshoot
    Step(2);
    EXPECT_EQ(window.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(window.GetTransform().LocalScale().y, 1);
    EXPECT_EQ(Opacity(popup), 1);
}

TEST_F(PopupTest, ShownAgainWhileFadingOutStaysVisible) {
    JournalPopup& popup = AddPopup("p");
    CreateManager();
    manager->Show("p");
    Step(4);
    popup.Hide(false);
    Step(2);
    // Shown again halfway through the fade-out, when the deactivation from Hide is two frames
    // away. The eight steps run well past that moment, so a deactivation left pending would turn
    // the popup off and fail the test.
    manager->Show("p");
    Step(8);
    EXPECT_TRUE(popup.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(popup.IsShowing());
    EXPECT_EQ(Opacity(popup), 1);
}

// Adds nothing to Popup, so the pointer test sees the base behaviour; it needs no manager, as Show
// and Hide are called on the popup itself.
class PlainPopup : public engine::ComponentOf<PlainPopup, Popup> {};

// A tap while the popup fades in is the popup's, never the page button's beneath it (a player
// tapping as a popup appears must not leave the page); once it hides, the page has them again.
TEST(PopupPointer, TheShowingPopupTakesTapsFromItsFirstFrameAndTheHidingOneNoMore) {
    uitest::UiTestScene ui;
    const engine::Vector2 centre{540, 960};
    int pageClicks = 0, popupClicks = 0;
    ui.AddGraphic<engine::Image>("page-button", {0, 0}, {400, 200}).GetSceneObject().AddComponent<engine::Button>().OnClick().Add([&] {
        ++pageClicks;
    });
    // Zero size with anchors from corner to corner stretches the backdrop over the whole canvas.
    engine::RectTransform& backdrop = ui.AddRect("popup", {0, 0}, {0, 0});
    backdrop.SetAnchors({0, 0}, {1, 1});
    backdrop.GetSceneObject().AddComponent<engine::Image>();
    backdrop.GetSceneObject().SetActive(false);
    // Same place and size as the page button, so the one click point lies over both and only the
    // popup's state decides who gets it.
    auto& popupButton = ui.AddGraphic<engine::Image>("popup-button", {0, 0}, {400, 200}, &backdrop.GetSceneObject())
                            .GetSceneObject()
                            .AddComponent<engine::Button>();
    popupButton.OnClick().Add([&] { ++popupClicks; });
    PlainPopup& popup = backdrop.GetSceneObject().AddComponent<PlainPopup>();
    popup.animDuration = 0.5f;

    popup.Show();
    ui.Click(centre);  // two frames into a half-second fade
    EXPECT_EQ(pageClicks, 0);
    EXPECT_EQ(popupClicks, 1);

    popup.Hide(false);
    // The popup's 0.5 s fade-out has only begun, so its object is still active; hiding alone must
    // give up the taps.
    ui.Click(centre);  // while it fades out, the page is back in charge
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(pageClicks, 1);
}

}  // namespace
}  // namespace Tarnwick
