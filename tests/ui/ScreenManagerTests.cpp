/*
 * Drives a ScreenManager with its Screen pages, back button and popups through engine frames, and
 * checks which page is current, where it stands and whether it takes taps. The base fixture builds
 * an inactive manager; a test adds pages, calls Start(), navigates, and steps frames to land
 * inside or after a transition. The scene in the fixture's UiTestScene is shared by pages, popups
 * and button. A fake banner provider registers itself as the current one when it is built, so it
 * comes before the pages start. The safe-area fixtures repeat the setup with two pixels to a
 * canvas unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/IBannerAds.h"
#include "ui/PopupManager.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"

namespace Tarnwick {
namespace {

constexpr float kWidth = 1080;  // canvas units of a full-screen page at scale 1

/// A banner provider whose state the test sets and whose calls it reads.
class FakeBannerAds : public IBannerAds {
public:
    FakeBannerAds() { SetCurrent(this); }
    bool IsInitialized() const override { return initialized; }
    bool AreBannerAdsEnabled() const override { return enabled; }
    void ShowBannerAd() override { calls.push_back("show"); }
    void HideBannerAd() override { calls.push_back("hide"); }
    float GetBannerHeightInPixels() const override { return height; }
    BannerPosition GetBannerPosition() const override { return position; }

    bool initialized = true;
    bool enabled = true;
    float height = 0;
    BannerPosition position = BannerPosition::Bottom;
    std::vector<std::string> calls;
};

class PlainPopup : public engine::ComponentOf<PlainPopup, Popup> {};

class ScreensTest : public testing::Test {
protected:
    // The object is switched off before the manager is added, so the manager's start waits for
    // Start() and finds its screens list filled. Derived fixtures pass another pixel size to
    // change the canvas scale.
    explicit ScreensTest(int width = 1080, int height = 1920) : ui(width, height) {
        managerObject = &ui.engine.GetScene().CreateObject("screens");
        managerObject->SetActive(false);
        manager = &managerObject->AddComponent<ScreenManager>();
    }

    /// A full-screen page; `animate` with a 0.5 s swipe (or fade) both ways.
    Screen& AddScreen(const std::string& id, Screen::TransitionInfo::Type type = Screen::TransitionInfo::Type::Swipe, bool animate = true) {
        // The rectangle has no size of its own: with the anchors at (0, 0) and (1, 1) it spans its
        // parent, and the offsets a safe area writes later are plain distances from the edges.
        engine::RectTransform& rect = ui.AddRect(id, {0, 0}, {0, 0});
        rect.SetAnchors({0, 0}, {1, 1});
        Screen& page = rect.GetSceneObject().AddComponent<Screen>();
        page.id = id;
        for (Screen::TransitionInfo* info : {&page.showTransition, &page.hideTransition}) {
            info->animate = animate;
            info->animationType = type;
            info->animationDuration = 0.5f;
        }
        manager->screens.push_back(engine::Handle<Screen>(page));
        return page;
    }
    void Start() {
        managerObject->SetActive(true);
        Step();
    }
    // By the swipe test below, 15 frames are half of 0.5 s, so one frame is 1/60 s and the 40 of
    // Settle() last about 0.67 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) ui.engine.RunFrame();
    }
    /// Runs past every 0.5 s transition.
    void Settle() { Step(40); }
    // The injected key takes effect in a frame, so one is run here. A test that goes on with
    // Step(14) is therefore 15 frames into the back transition.
    void BackKey() {
        ui.Pointer().InjectKeyDown(engine::Key::Escape);
        Step();
    }
    static float X(const Screen& page) { return page.RectT()->AnchoredPosition().x; }
    static const engine::CanvasGroup& Group(const Screen& page) { return *page.GetComponent<engine::CanvasGroup>(); }
    // Visible() and Invisible() are not opposites. A page sliding out has alpha 1 but blocks no
    // raycasts, and a half-faded one has an alpha between 0 and 1, so both answer false in
    // mid-transition.
    static bool Visible(const Screen& page) {
        const engine::CanvasGroup& g = Group(page);
        return g.alpha == 1 && g.interactable && g.blocksRaycasts;
    }
    static bool Invisible(const Screen& page) {
        const engine::CanvasGroup& g = Group(page);
        return g.alpha == 0 && !g.interactable && !g.blocksRaycasts;
    }

    uitest::UiTestScene ui;
    engine::SceneObject* managerObject = nullptr;
    ScreenManager* manager = nullptr;
};

// One frame is far shorter than the 0.5 s swipe set on both pages, so home at x 0 and a fully
// hidden after it mean that the start skips the animation.
TEST_F(ScreensTest, StartHidesEveryPageAtOnceAndShowsHomeWithoutAnimationTime) {
    Screen& home = AddScreen("main");
    Screen& a = AddScreen("a");
    managerObject->SetActive(true);
    ui.engine.RunFrame();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->BackStack().empty());
    EXPECT_TRUE(Visible(home));
    EXPECT_FLOAT_EQ(X(home), 0);
    EXPECT_TRUE(Invisible(a));
}

TEST_F(ScreensTest, SwipeForwardThenBackKeyMirrorsTheDirections) {
    Screen& home = AddScreen("main");
    Screen& a = AddScreen("a");
    Start();

    manager->Show("a");
    Step(15);  // half way
    // Linear motion would put the pages at -540 and 540 half way. The bounds of 216 (0.2 * 1080)
    // leave room for an eased curve and still rule out a page that has hardly moved.
    EXPECT_LT(X(home), -0.2f * kWidth) << "home leaves to the left";
    EXPECT_GT(X(a), 0.2f * kWidth) << "a enters from the right";
    EXPECT_EQ(Group(home).alpha, 1) << "still on screen while it moves";
    EXPECT_FALSE(Group(home).blocksRaycasts) << "but the taps go to the page coming in";
    Settle();
    EXPECT_FLOAT_EQ(X(a), 0);
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(Invisible(home));
    EXPECT_EQ(manager->BackStack(), std::vector<std::string>{"main"});

    BackKey();
    Step(14);
    EXPECT_LT(X(home), -0.2f * kWidth) << "home comes back from the left";
    EXPECT_LT(X(home), 0);
    EXPECT_GT(X(a), 0.2f * kWidth) << "a leaves to the right";
    Settle();
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->BackStack().empty());
    EXPECT_TRUE(Visible(home));
    EXPECT_TRUE(Invisible(a));
    EXPECT_FLOAT_EQ(X(a), kWidth);
}

// The fade-out and the fade-in work on the same CanvasGroup. If the overtaken hide ran on and
// finished later, home would end up transparent or deaf to taps although it is the current page.
TEST_F(ScreensTest, FadeOvertakenByAShowKeepsThePageVisible) {
    Screen& home = AddScreen("main", Screen::TransitionInfo::Type::Fade);
    AddScreen("a", Screen::TransitionInfo::Type::Fade);
    Start();
    manager->Show("a");
    Step(10);
    EXPECT_GT(Group(home).alpha, 0);
    EXPECT_LT(Group(home).alpha, 1);
    manager->Back();  // before home finished fading out
    Settle();
    EXPECT_TRUE(Visible(home));
}

// Between Start() and the Step(10) near the end no frame runs: the current id, the stack and the
// event change inside each call, and the animation follows on its own.
TEST_F(ScreensTest, NavigationKeepsTheBackStack) {
    for (const char* id : {"main", "a", "b", "c"}) AddScreen(id);
    Start();
    std::vector<std::string> switches;
    manager->OnSwitchingScreens.Add([&](const std::string& from, const std::string& to) { switches.push_back(from + ">" + to); });

    manager->Show("a");
    manager->Show("a");  // already current: nothing
    manager->Show("b");
    manager->Show("c");
    // The stack holds the pages left behind, oldest first, without the current page c. The
    // repeated Show of a adds neither an entry nor an event, so three switches give three entries.
    EXPECT_EQ(manager->BackStack(), (std::vector<std::string>{"main", "a", "b"}));
    EXPECT_EQ(switches, (std::vector<std::string>{"main>a", "a>b", "b>c"}));

    manager->BackTo("a");  // drops b, shows a as back navigation
    EXPECT_EQ(manager->CurrentScreenId(), "a");
    EXPECT_EQ(manager->BackStack(), std::vector<std::string>{"main"});

    manager->Show("b");
    manager->BackTo("nowhere");  // not on the stack: empties it and goes home
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->BackStack().empty());

    manager->Show("a");
    manager->Show("b");
    manager->Show("c");
    manager->Home();
    Step(10);
    Screen* home = manager->screens[0].Get();
    EXPECT_LT(X(*home), 0) << "home slides in as back navigation";
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_TRUE(manager->BackStack().empty());
}

TEST_F(ScreensTest, RefusedNavigationChangesNothingAndSaysWhy) {
    AddScreen("main");
    AddScreen("a");
    Start();
    // The capture begins after Start(), so setup messages stay out of a comparison that is exact
    // in text, order and number. The failed Show gives two lines, one from the transition part and
    // one from the controller.
    testsupport::LogCapture log;
    manager->Back();
    manager->Show("missing");
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ScreenController] There is no screen on the back stack to go back to.",
                                                     "[ScreenTransitionController] No Screen exists with the id missing",
                                                     "[ScreenController] Could not find screen with the given screenId: missing"}));
}

TEST_F(ScreensTest, ImmediateHideEndsInvisibleAtOnceEvenWhenAnimated) {
    AddScreen("main");
    Screen& a = AddScreen("a");
    Start();
    manager->Show("a");
    Settle();
    a.Hide(false, true);
    EXPECT_TRUE(Invisible(a));
}

TEST_F(ScreensTest, WithoutAnimationVisibilitySwitchesAtOnceAndCallbacksRun) {
    Screen& home = AddScreen("main", Screen::TransitionInfo::Type::Fade, false);
    Screen& a = AddScreen("a", Screen::TransitionInfo::Type::Fade, false);
    // Listeners go on before Start() so that they count the hide made by the start itself. No
    // frame runs between Show and the checks, so the groups and the callback must be done when
    // Show returns.
    int shown = 0, hidden = 0;
    a.showTransition.onTransition.Add([&] { ++shown; });
    a.hideTransition.onTransition.Add([&] { ++hidden; });
    Start();
    EXPECT_EQ(hidden, 1);  // the start hides every page
    manager->Show("a");
    EXPECT_TRUE(Visible(a));
    EXPECT_TRUE(Invisible(home));
    EXPECT_EQ(shown, 1);
}

// The back key: an open popup takes it; otherwise back one page; on home, save and quit.
struct BackKeyCase {
    const char* name;
    bool popupOpen;
    bool onPageA;
    const char* expectedScreen;
    bool expectedQuit;
    bool expectedPopupOpen;
};
// googletest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the struct; a failure then prints the case name instead of raw bytes.
void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

class ScreenBackKey : public ScreensTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(ScreenBackKey, PopupThenBackThenQuit) {
    const BackKeyCase& c = GetParam();
    AddScreen("main");
    AddScreen("a");
    engine::SceneObject& popups = ui.engine.GetScene().CreateObject("popups");
    popups.SetActive(false);
    auto& popupManager = popups.AddComponent<PopupManager>();
    engine::RectTransform& popupRect = ui.AddRect("dialog", {0, 0}, {200, 200});
    popupRect.GetSceneObject().SetActive(false);
    Popup& popup = popupRect.GetSceneObject().AddComponent<PlainPopup>();
    popupManager.popupInfos.push_back({"dialog", engine::Handle<Popup>(popup)});
    popups.SetActive(true);
    Start();
    if (c.onPageA) manager->Show("a");
    if (c.popupOpen) popupManager.Show("dialog");
    Settle();

    BackKey();
    EXPECT_EQ(manager->CurrentScreenId(), c.expectedScreen);
    EXPECT_EQ(ui.engine.QuitRequested(), c.expectedQuit);
    EXPECT_EQ(ui.engine.ExitCode(), 0);
    EXPECT_EQ(popup.IsShowing(), c.expectedPopupOpen);
}

// The names become test names, so they must be unique and use letters, digits or underscores. In
// PopupOnPageOnlyClosesThePopup the single key press closes the dialog and leaves a current: the
// popup uses the key up. The quit is requested in the last case, where neither a popup nor an
// earlier page is there to take it.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenBackKey,
                         testing::Values(BackKeyCase{"PopupOnHomeOnlyClosesThePopup", true, false, "main", false, false},
                                         BackKeyCase{"PopupOnPageOnlyClosesThePopup", true, true, "a", false, false},
                                         BackKeyCase{"PageGoesBackOnePage", false, true, "main", false, false},
                                         BackKeyCase{"HomeQuitsWithExitCodeZero", false, false, "main", true, false}),
                         [](const testing::TestParamInfo<BackKeyCase>& param) { return std::string(param.param.name); });

TEST_F(ScreensTest, BackButtonTakesClicksOnlyAwayFromHome) {
    AddScreen("main");
    AddScreen("a");
    engine::Image& image = ui.AddGraphic<engine::Image>("back-button", {0, 0}, {200, 200});
    image.GetSceneObject().AddComponent<engine::Button>();
    ScreenBackButton& back = image.GetSceneObject().AddComponent<ScreenBackButton>();
    back.fadeDuration = 0.25f;
    Start();
    const engine::CanvasGroup& group = *back.GetComponent<engine::CanvasGroup>();
    const engine::Vector2 centre{540, 960};

    ui.Click(centre);  // on home: transparent and click-through
    EXPECT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.interactable);
    EXPECT_EQ(manager->CurrentScreenId(), "main");

    manager->Show("a");
    Settle();
    EXPECT_EQ(group.alpha, 1);
    ui.Click(centre);
    EXPECT_EQ(manager->CurrentScreenId(), "main");
    // Interaction has to stop before the 0.25 s fade is over: another click in that time would ask
    // for a step back although home is already current.
    EXPECT_FALSE(group.interactable) << "clicks stop as soon as home is on its way";
    Settle();
    EXPECT_EQ(group.alpha, 0);
}

// Safe area and banner room, on a 2160 x 3840 screen (canvas scale 2).
class SafeAreaTest : public ScreensTest {
protected:
    // 2160 / 1080 gives 2 pixels per canvas unit, which exposes a value that was not converted; at
    // scale 1 both would be equal.
    SafeAreaTest() : ScreensTest(2160, 3840) {}
};

struct SafeAreaCase {
    const char* name;
    bool adjustForBannerAd;
    BannerPosition position;
    float expectedTop;     // canvas units from the top edge
    float expectedBottom;  // canvas units from the bottom edge
};
void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }

class SafeAreaCases : public SafeAreaTest, public testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaCases, InsetsAndBannerInCanvasUnits) {
    const SafeAreaCase& c = GetParam();
    ui.engine.GetService<engine::Screen>().SetSafeAreaInsets(0, 0, 40, 120);  // left, right, bottom, top
    FakeBannerAds ads;
    ads.height = 200;
    ads.position = c.position;
    Screen& home = AddScreen("main");
    home.adjustForBannerAd = c.adjustForBannerAd;
    Start();
    // With stretched anchors OffsetMax.y is measured from the top edge, upwards, so an inset from
    // the top is negative while one from the bottom is positive.
    EXPECT_FLOAT_EQ(home.RectT()->OffsetMax().y, -c.expectedTop);
    EXPECT_FLOAT_EQ(home.RectT()->OffsetMin().y, c.expectedBottom);
    EXPECT_EQ(ads.calls, std::vector<std::string>{c.adjustForBannerAd ? "show" : "hide"});
}

// Pixels are halved: the insets 120 and 40 become 60 and 20, and the banner's 200 becomes 100. The
// banner adds to the inset on its own side, so a bottom banner gives 20 + 100 = 120 and a top one
// 60 + 100 = 160, with the opposite side unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, SafeAreaCases,
                         testing::Values(SafeAreaCase{"NoBannerRoom", false, BannerPosition::Bottom, 60, 20},
                                         SafeAreaCase{"BannerAtBottom", true, BannerPosition::Bottom, 60, 120},
                                         SafeAreaCase{"BannerAtBottomRight", true, BannerPosition::BottomRight, 60, 120},
                                         SafeAreaCase{"BannerAtTopLeft", true, BannerPosition::TopLeft, 160, 20}),
                         [](const testing::TestParamInfo<SafeAreaCase>& param) { return std::string(param.param.name); });

// Where the insets cannot be turned into canvas units, the rectangle is left as it is.
struct SkippedCase {
    const char* name;
    bool onCanvas;
    const char* expectedWarning;
};
void PrintTo(const SkippedCase& c, std::ostream* out) { *out << c.name; }

class SafeAreaSkipped : public SafeAreaTest, public testing::WithParamInterface<SkippedCase> {};

TEST_P(SafeAreaSkipped, TheAdjustmentIsSkippedWithAWarning) {
    const SkippedCase& c = GetParam();
    engine::SceneObject& object = ui.engine.GetScene().CreateObject("loose", c.onCanvas ? ui.canvasObject : nullptr);
    object.ReplaceTransform<engine::RectTransform>();
    // A reference resolution without end maps it onto the screen at a scale of 0.
    ui.canvas->referenceResolution = {INFINITY, INFINITY};
    auto& adjust = object.AddComponent<AdjustRectTransformForSafeArea>();
    ui.engine.GetService<engine::Screen>().SetSafeAreaInsets(0, 0, 40, 120);
    testsupport::LogCapture log;
    adjust.AdjustScreen();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("[ScreenController] Cannot keep loose inside the safe area: ") + c.expectedWarning});
    // A fresh rectangle is 100 high and centred on its anchors, hence 50 and -50. Dividing the
    // insets by a scale of 0 would have put infinities here.
    EXPECT_FLOAT_EQ(adjust.RectT()->OffsetMax().y, 50);  // untouched
    EXPECT_FLOAT_EQ(adjust.RectT()->OffsetMin().y, -50);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeAreaSkipped,
                         testing::Values(SkippedCase{"OnNoCanvas", false, "it is on no Canvas"},
                                         SkippedCase{"CanvasScaleZero", true, "its Canvas has a scale of 0"}),
                         [](const testing::TestParamInfo<SkippedCase>& param) { return std::string(param.param.name); });

TEST_F(SafeAreaTest, BannerRuleWaitsForAdsAndDestroyedScreensLeaveTheirEvents) {
    FakeBannerAds ads;
    // Set before Start(), so the page has to reserve room from the height alone and wait for
    // OnInitialized before it calls the provider. The banner's 100 pixels are 50 canvas units,
    // with no inset to add.
    ads.initialized = false;
    ads.height = 100;
    Screen& home = AddScreen("main");
    home.adjustForBannerAd = true;
    Start();
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_FLOAT_EQ(home.RectT()->OffsetMin().y, 50);  // banner height known before initialisation

    ads.initialized = true;
    ads.OnInitialized.Invoke();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"show"});
    ads.OnInitialized.Invoke();  // the handler left after its one call
    EXPECT_EQ(ads.calls.size(), 1u);

    ads.initialized = false;
    AddScreen("a");
    manager->Show("a");  // a waits for initialisation again
    EXPECT_GT(ads.OnInitialized.Count(), 0u);
    EXPECT_GT(ads.OnAdsRemoved.Count(), 0u);
    // The pages are really gone once a frame has run, hence the Step before the counts. A handler
    // left behind would be called on a page that no longer exists.
    for (auto& page : manager->screens) ui.engine.GetScene().Destroy(page->GetSceneObject());
    Step();
    EXPECT_EQ(ads.OnInitialized.Count(), 0u);
    EXPECT_EQ(ads.OnAdsRemoved.Count(), 0u);
}

TEST_F(SafeAreaTest, ProviderGoneBeforeTheScreenIsNotTouched) {
    // Held by pointer so that the test can free the provider while the page still lives. Being
    // uninitialised, it leaves the page waiting on its events, which is what the page's
    // destruction has to deal with.
    auto ads = std::make_unique<FakeBannerAds>();
    ads->initialized = false;
    AddScreen("main");
    Start();
    ads.reset();  // the provider goes first
    for (auto& page : manager->screens) ui.engine.GetScene().Destroy(page->GetSceneObject());
    Step();  // destroy hooks must not reach the freed provider (the sanitizer build would say so)
    EXPECT_EQ(IBannerAds::Current(), nullptr);
}

}  // namespace
}  // namespace Tarnwick
