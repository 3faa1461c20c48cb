// The game's front door, driven through injected input like a player: the home page, PLAY,
// the settings popup and its switches, the back key, the pause while home is up, the safe area.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "run/AdsSetup.h"
#include "screens/AppScreens.h"
#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "screens/HomeScreenPause.h"
#include "audio/SoundManager.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/io/StateWriter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/DailyMaze.h"
#include "game/GameManager.h"
#include "game/LevelListScreen.h"
#include "game/Sphere.h"
#include "support/TempDirectory.h"
#include "ui/ScreenManager.h"
#include "ui/ToggleSlider.h"
#include "ui/UILine.h"

namespace Tarnwick::Spindrop {
namespace {

// Builds the shipped game inside the test process and plays it only through injected input. A test
// calls Compose first, then moves about with Tap and Back, each of which steps frames until the
// screens have settled, so checks can follow directly.
class FrontDoor : public testing::Test {
protected:
    // The members exist before this body runs, and Compose comes later, so the game's saves land
    // in this test's own folder.
    FrontDoor() { engine::PersistentData::SetDirectory(data.Path()); }
    // The directory is set for the whole process and would otherwise outlive the test.
    ~FrontDoor() override { engine::PersistentData::SetDirectory(""); }

    /// The shipped game on a screen of screenWidth x screenHeight with `insets` (top, bottom), past
    /// the consent question.
    void Compose(float top = 0, float bottom = 0) {
        // Compose returns void because ASSERT_TRUE can only be used in a function that does.
        GameConfig config;
        std::string error;
        ASSERT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
        // A fixed step makes runs independent of the machine's speed: Run(0.5) is about 30 frames.
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(screenWidth, screenHeight);
        // The last two arguments are bottom, then top, the reverse of Compose's own parameters.
        // Size and insets are set before the scene is composed.
        engine.GetService<engine::Screen>().SetSafeAreaInsets(0, 0, bottom, top);
        game = &ComposeGameScene(engine, config);
        Run(0.5);
        // AdsButton tells whether there is a button to press and fills in its position. The tap is
        // made only then; a tap at an unset position could press something else.
        engine::Vector2 consent;
        if (AdsButton(consent)) Tap(consent);
        Run(0.5);
    }
    // Counts engine time, not wall time, and stops early once a quit is requested, as after the
    // second Back of the quit test.
    void Run(double seconds) {
        for (double end = engine.Time().time + seconds; engine.Time().time < end && !engine.QuitRequested();) engine.RunFrame();
    }
    // Press and release are injected in separate frames, so the game sees the button go down in
    // one and up in the next. The pointer is moved first so that the press already lands on the
    // target.
    void Tap(engine::Vector2 pixels) {
        engine::Input& input = engine.GetService<engine::Input>();
        input.InjectMouseMove(pixels);
        input.InjectMouseButton(0, true);
        engine.RunFrame();
        input.InjectMouseButton(0, false);
        engine.RunFrame();
        Run(0.6);  // transitions and popups settle
    }
    /// The centre of the scene object at `path` on the screen (pixels, y up).
    engine::Vector2 At(const std::string& path) {
        // A missing object fails the test with its path and gives (0, 0) instead of being
        // dereferenced. EXPECT is used because ASSERT cannot return from a function with a result.
        engine::SceneObject* o = engine.GetScene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr) : engine::Vector2{};
    }
    // Escape plays the part of the back key; the frame after the injection lets the game act on it
    // before the wait.
    void Back() {
        engine.GetService<engine::Input>().InjectKeyDown(engine::Key::Escape);
        engine.RunFrame();
        Run(0.6);
    }
    std::string Current() { return ScreenManager::Instance()->CurrentScreenId(); }

    // Read by Compose, so a test that wants another screen shape must change these before calling
    // it, as HintPlacement does.
    int screenWidth = 540;
    int screenHeight = 960;
    // Declared before the engine, so the folder object is still alive while the engine is
    // destroyed.
    testsupport::TempDirectory data;
    engine::Engine engine;
    GameManager* game = nullptr;
};

TEST_F(FrontDoor, MusicSwitchedOffInSettingsIsSavedAndBackTwiceQuitsCleanly) {
    Compose();
    EXPECT_EQ(Current(), kHomeScreenId);
    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    EXPECT_EQ(Current(), kGameScreenId);

    Tap(At("hud/game-screen/settings-button"));
    auto* music = engine.GetScene().Find("hud/settings-popup/fit/panel/music-toggle")->GetComponent<ToggleSlider>();
    ASSERT_TRUE(music->IsOn());
    engine::Vector2 toggle = At("hud/settings-popup/fit/panel/music-toggle");
    Tap({toggle.x - 20, toggle.y});  // the switch's off half
    EXPECT_FALSE(music->IsOn());
    // Read while the popup is still open, before the done button is tapped, so the switch itself
    // must have caused the save.
    std::string saved = engine::Files::Read(data.Path() + "/save.json").value_or("");
    EXPECT_NE(saved.find("\"is_music_on\":false"), std::string::npos) << "saved at once: " << saved;

    Tap(At("hud/settings-popup/fit/panel/done-button"));
    Back();
    EXPECT_EQ(Current(), kHomeScreenId);
    EXPECT_FALSE(engine.QuitRequested());
    // The same key means different things by screen: from the game page it goes home, from home it
    // quits.
    Back();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ExitCode(), 0);
}

TEST_F(FrontDoor, GameTimeStandsStillWhileHomeIsUp) {
    Compose();
    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    Run(0.3);  // the balls are still falling from their block
    Back();
    ASSERT_EQ(Current(), kHomeScreenId);
    EXPECT_TRUE(engine.GetService<engine::PhysicsWorld>().Paused());
    ASSERT_FALSE(game->activeSpheres().empty());
    engine::Vector3 before = game->activeSpheres().front()->GetTransform().Position();
    float rotationBefore = game->ActiveMainLevelObject()->GetTransform().LocalEulerAngles().z;
    // A drag on the home page turns nothing and no ball moves.
    engine::Input& input = engine.GetService<engine::Input>();
    input.InjectMouseMove({400, 300});
    input.InjectMouseButton(0, true);
    for (int i = 0; i < 60; ++i) {
        input.InjectMouseMove({400.0f - 4 * static_cast<float>(i), 300.0f + 6 * static_cast<float>(i)});
        engine.RunFrame();
    }
    input.InjectMouseButton(0, false);
    Run(1.0);
    EXPECT_EQ(game->activeSpheres().front()->GetTransform().Position(), before);
    EXPECT_EQ(game->ActiveMainLevelObject()->GetTransform().LocalEulerAngles().z, rotationBefore);

    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    EXPECT_FALSE(engine.GetService<engine::PhysicsWorld>().Paused());
    Run(0.5);
    EXPECT_NE(game->activeSpheres().front()->GetTransform().Position(), before) << "play goes on from where it stood";
}

// With y up on a 960-pixel screen, insets of 120 and 80 leave the band from y = 80 to y = 840. The
// half pixel in the checks allows for rounding.
TEST_F(FrontDoor, TheHudKeepsBelowTheTopInsetAndAboveTheBottomOne) {
    Compose(120, 80);
    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    for (const char* label : {"level-label", "score-label", "balls-left-label", "settings-button", "back-button"}) {
        auto* rect = engine.GetScene().Find(std::string("hud/game-screen/") + label)->GetComponent<engine::RectTransform>();
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // corners[1] is an upper corner, so its y is the element's top edge; corners[0], used for
        // the page below, is a lower one.
        EXPECT_LE(corners[1].y, 960 - 120 + 0.5f) << label << " reaches under the notch";
    }
    auto* page = engine.GetScene().Find("hud/game-screen")->GetComponent<engine::RectTransform>();
    engine::Vector3 corners[4];
    page->GetWorldCorners(corners);
    EXPECT_GE(corners[0].y, 80 - 0.5f) << "the page keeps clear of the bottom inset";

    // A scene dump tells the same: the label's upper edge in screen pixels.
    engine::StateWriter out(false);
    engine::Scene::DescribeObject(*engine.GetScene().Find("hud/game-screen/level-label"), out);
    engine::JsonNode dump = engine::JsonNode::Parse(out.Text());
    // The index relies on RectTransform being the first component described; the ASSERT stops the
    // test before other data is read as a rectangle.
    engine::JsonNode rect = dump["components"][0];
    ASSERT_EQ(rect["type"].AsString(), "RectTransform") << out.Text();
    EXPECT_LE(rect["worldMax"][1].AsDouble(), 960 - 120 + 0.5) << out.Text();
}

TEST_F(FrontDoor, TheGamePagesBackButtonGoesHomeAndTakesNoTapsThere) {
    Compose();
    const std::string button = "hud/game-screen/back-button";
    // The object can be found on home as well, so its place is known while it is invisible, and
    // the tap aims right at it.
    engine::Vector2 corner = At(button);
    Tap(corner);  // on home the button is not shown: the tap changes nothing
    EXPECT_EQ(Current(), kHomeScreenId);
    // The tap above shows that the hidden button takes no input; alpha shows that it is not drawn.
    // The same pointer is checked again on the game page, where exactly 1 means fully visible.
    auto* group = engine.GetScene().Find(button)->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);

    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    ASSERT_EQ(Current(), kGameScreenId);
    EXPECT_EQ(group->alpha, 1);
    Tap(At(button));
    EXPECT_EQ(Current(), kHomeScreenId);
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(FrontDoor, DailyOnTheHomePagePlaysTheDaysStackAndPlayGivesTheMainGameBack) {
    ASSERT_TRUE(engine::Files::Write(data / "save.json", R"({"daily":{"streak":3,"last_completed":"2027-01-03"}})"));
    Compose();
    std::vector<DailyMaze*> dailies = engine.GetScene().FindObjectsOfType<DailyMaze>();
    ASSERT_EQ(dailies.size(), 1u);
    const std::string button = "hud/home-screen/daily-button";
    auto* line = engine.GetScene().Find(button + "/day-and-streak")->GetComponent<engine::Text>();
    // The button follows the day: done on the day completed, the streak on the next, none later.
    for (const auto& [today, shown] : {std::pair{"2027-01-03", "DONE    STREAK 3"}, std::pair{"2027-01-07", "7 JAN    STREAK 0"},
                                       std::pair{"2027-01-04", "4 JAN    STREAK 3"}}) {
        dailies.front()->today = CalendarDay::Parse(today);
        Run(0.1);
        EXPECT_EQ(line->GetText(), shown) << today;
    }
    auto* level = engine.GetScene().Find("hud/game-screen/level-label")->GetComponent<engine::Text>();

    Tap(At(button));
    EXPECT_EQ(Current(), kGameScreenId);
    EXPECT_TRUE(game->IsPlayingDaily());
    EXPECT_EQ(level->GetText(), "DAILY");
    EXPECT_EQ(game->numBallsTotal(), 30);
    Back();
    ASSERT_EQ(Current(), kHomeScreenId);
    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    EXPECT_EQ(Current(), kGameScreenId);
    EXPECT_FALSE(game->IsPlayingDaily());
    EXPECT_EQ(level->GetText(), "LEVEL 1");
    EXPECT_EQ(game->numBallsTotal(), 15);
}

// A tap anywhere on a settings row flips its switch, and clicks: on the label, on the knob, on
// the half of the track the knob sits on (the switch alone takes only a touch of the other half).
// A drag keeps the switch's own rule: the side the knob is let go on decides, with no tap after it.
TEST_F(FrontDoor, ATapAnywhereOnASwitchRowFlipsItAndADragKeepsTheSwitchsRule) {
    Compose();
    Tap(At("hud/home-screen/settings-button"));
    const std::string panel = "hud/settings-popup/fit/panel/";
    auto* music = engine.GetScene().Find(panel + "music-toggle")->GetComponent<ToggleSlider>();
    ASSERT_TRUE(music->IsOn());
    engine::Vector3 track[4];
    engine.GetScene().Find(panel + "music-toggle")->GetComponent<engine::RectTransform>()->GetWorldCorners(track);
    const float halfTrack = 0.25f * (track[2].x - track[0].x);  // from the middle to the middle of a half (pixels)
    struct Place {
        const char* name;
        std::function<engine::Vector2()> at;  // where it is now (the knob moves)
    };
    const Place places[] = {
        {"the label", [&] { return At(panel + "music-label"); }},
        {"the knob", [&] { return At(panel + "music-toggle/slide-area/knob"); }},
        {"the knob's half of the track",
         [&] { return At(panel + "music-toggle") + engine::Vector2{music->IsOn() ? halfTrack : -halfTrack, 0}; }},
        {"the other half of the track",
         [&] { return At(panel + "music-toggle") + engine::Vector2{music->IsOn() ? -halfTrack : halfTrack, 0}; }},
    };
    auto clicks = [&] {
        int n = 0;
        for (const auto& playing : SoundManager::Instance()->PlayingAudioSources()) n += playing.soundInfo.id == "switch";
        return n;
    };
    for (const Place& place : places) {
        const bool was = music->IsOn();
        engine::Vector2 at = place.at();
        engine::Input& input = engine.GetService<engine::Input>();
        input.InjectMouseMove(at);
        input.InjectMouseButton(0, true);
        engine.RunFrame();
        input.InjectMouseButton(0, false);
        engine.RunFrame();
        EXPECT_EQ(clicks(), 1) << "a tap on " << place.name << " clicks";
        Run(0.6);
        EXPECT_NE(music->IsOn(), was) << "a tap on " << place.name;
    }

    auto drag = [&](engine::Vector2 from, engine::Vector2 to) {
        engine::Input& input = engine.GetService<engine::Input>();
        input.InjectMouseMove(from);
        input.InjectMouseButton(0, true);
        engine.RunFrame();
        for (int i = 1; i <= 10; ++i) {
            input.InjectMouseMove(from + (to - from) * (static_cast<float>(i) / 10));
            engine.RunFrame();
        }
        input.InjectMouseButton(0, false);
        engine.RunFrame();
        Run(0.6);
    };
    ASSERT_TRUE(music->IsOn());
    engine::Vector2 knob = At(panel + "music-toggle/slide-area/knob");
    drag(knob, knob - engine::Vector2{4 * halfTrack, 0});  // across to the off side
    EXPECT_FALSE(music->IsOn());
    knob = At(panel + "music-toggle/slide-area/knob");
    drag(knob, knob + engine::Vector2{0.5f * halfTrack, 0});  // let go still on the off side
    EXPECT_FALSE(music->IsOn()) << "a drag let go on the side it started changes nothing";
    EXPECT_FALSE(SoundManager::Instance()->IsMusicOn());
}

// A tap on a locked row of the level list says no: the header shakes and the "locked" sound
// plays, and the row stays shut; a reached row clicks and opens.
TEST_F(FrontDoor, ALockedLevelRowShakesAndSoundsAndAReachedOneOpens) {
    Compose();
    Tap(At("hud/home-screen/levels-button"));
    ASSERT_EQ(Current(), "levels");
    auto* list = engine.GetScene().Find("hud/levels-screen")->GetComponent<LevelListScreen>();
    ASSERT_TRUE(list && list->List());
    auto row = [&](int index) { return static_cast<LevelRow*>(list->List()->ItemAt(index)); };
    ASSERT_TRUE(row(0) && row(1));
    auto played = [&](const std::string& id) {
        int n = 0;
        for (const auto& playing : SoundManager::Instance()->PlayingAudioSources()) n += playing.soundInfo.id == id;
        return n;
    };

    engine::RectTransform& header = *row(1)->headerButton->GetComponent<engine::RectTransform>();
    const float rest = header.AnchoredPosition().x;
    engine::Input& input = engine.GetService<engine::Input>();
    input.InjectMouseMove(header.LocalPointToScreenPoint(header.Rect().Center(), nullptr));
    input.InjectMouseButton(0, true);
    engine.RunFrame();
    input.InjectMouseButton(0, false);
    engine.RunFrame();
    EXPECT_EQ(played("locked"), 1);
    EXPECT_EQ(played("click"), 0);
    float swing = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine.RunFrame();
        swing = std::max(swing, std::fabs(header.AnchoredPosition().x - rest));
    }
    EXPECT_GT(swing, 5.0f) << "the locked row's header shakes";
    EXPECT_NEAR(header.AnchoredPosition().x, rest, 0.01f) << "and comes back to rest";
    EXPECT_EQ(list->List()->ExpandedItemIndex(), -1);

    Tap(At("hud/levels-screen/level-list/level-list-container/list_item/level-row/header"));  // the first row: level 1
    EXPECT_EQ(list->List()->ExpandedItemIndex(), 0);
}

// The first-run hint's words under its arrow, and clear of the cup below the maze, on screens of
// every shape, also with a notch (words kept at a fixed height above the bottom covered the cup).
struct HintCase {
    const char* name;
    int width, height;
    float top, bottom;  // safe-area insets, pixels
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of HintCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

// Adds GetParam to the fixture, so each screen shape gets a freshly built game.
class HintPlacement : public FrontDoor, public testing::WithParamInterface<HintCase> {};

TEST_P(HintPlacement, TheWordsSitUnderTheArrowAndAboveTheCup) {
    const HintCase& c = GetParam();
    screenWidth = c.width;
    screenHeight = c.height;
    Compose(c.top, c.bottom);
    engine::Vector2 play;
    ASSERT_TRUE(HomePlayButton(play));
    Tap(play);
    const std::string hint = "hud/game-screen/first-run-hint/";
    // Turns canvas units into screen pixels; the stroke's thickness and the font size below both
    // need it, while the points converted to the screen do not.
    float scale = engine.GetScene().Find("hud")->GetComponent<engine::Canvas>()->ScaleFactor();

    auto* arc = engine.GetScene().Find(hint + "arrow-arc")->GetComponent<UILine>();
    float arrowBottom = 1e9f;
    // With y up the smallest y is the lowest point. The start value lies above every screen, so
    // the first point replaces it.
    for (engine::Vector2 p : arc->LinePoints()) arrowBottom = std::min(arrowBottom, arc->GetRectTransform().LocalPointToScreenPoint(p, nullptr).y);
    // The points carry no width, so the stroke's whole thickness is taken off, which makes the
    // limit stricter for the words.
    arrowBottom -= arc->thickness * scale;

    auto* words = engine.GetScene().Find(hint + "hint-text")->GetComponent<engine::Text>();
    // Takes the text as one line, one font size high, around the centre of its rectangle: size 40
    // at scale 0.5 gives a half height of 10 pixels.
    float centre = At(hint + "hint-text").y, half = 0.5f * words->FontSize() * scale;

    engine::SceneObject* cup = engine.GetScene().Find("level-container/cylinder/cup");
    ASSERT_NE(cup, nullptr);
    // The bounds are in the cup's own space, so the rim point goes through its transform before
    // the camera projects it to pixels.
    const engine::Bounds& bounds = cup->GetComponent<engine::MeshHolder>()->mesh->GetBounds();
    // The far side of the rim shows highest from the camera above.
    engine::Vector3 rim = cup->GetTransform().TransformPoint({0, bounds.Max().y, bounds.Max().z});
    float cupTop = engine::Camera::Main()->WorldToScreenPoint(rim).y;

    // From the top of the screen down, the order must be arrow, words, cup. All the values are
    // screen pixels with y up, so they compare directly.
    EXPECT_LT(centre + half, arrowBottom) << "the words are under the arrow";
    EXPECT_GT(centre - half, cupTop) << "the words are clear of the cup";
}

// The names become the last part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, HintPlacement,
                         testing::Values(HintCase{"Phone", 540, 960, 0, 0}, HintCase{"TallPhone", 900, 1950, 0, 0},
                                         HintCase{"TallPhoneWithANotch", 900, 1950, 120, 80}, HintCase{"Square", 1080, 1080, 0, 0},
                                         HintCase{"Landscape", 1920, 1080, 0, 0}),
                         [](const testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Tarnwick::Spindrop
