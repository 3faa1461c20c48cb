// The game in a window, as a player sees it on phone, square and landscape screens: past the ads
// question and PLAY, at the start of level 1, in a three-maze level mid-play, and with the
// level-complete card up. Balls are drawn large enough to read, wall edges blend into the
// background, nothing of the maze shows where the HUD stands or at the screen's sides, and the
// card is opaque over a dimmed scene. The screenshots (build/.../screenshots) are looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "run/AdsSetup.h"
#include "screens/AppScreens.h"
#include "screens/Confetti.h"
#include "run/GameRun.h"
#include "run/GameScene.h"
#include "run/Runner.h"
#include "ads/MobileAdsManager.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/PngFile.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "support/TempDirectory.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;

namespace {

enum class Moment { LevelStart, ThreeMazesMidPlay, LevelComplete, RewardOffer, AdTakesBackKey };

struct ShotCase {
    int width, height;
    Moment moment;
};

const char* MomentName(Moment m) {
    switch (m) {
        case Moment::LevelStart: return "level1";
        case Moment::ThreeMazesMidPlay: return "three_mazes";
        case Moment::LevelComplete: return "popup";
        case Moment::RewardOffer: return "rewardoffer";
        case Moment::AdTakesBackKey: return "adbackkey";
    }
    return "";
}

std::string Name(const ShotCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + MomentName(c.moment); }

void PrintTo(const ShotCase& c, std::ostream* out) { *out << Name(c); }

/// A box in screen pixels (y up, as the image's rows run from the bottom), ends exclusive.
struct Box {
    int x0, y0, x1, y1;
    bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

/// The box around points in screen pixels, grown by `pad` on every side.
Box ScreenBox(const std::vector<engine::Vector2>& points, int pad) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {static_cast<int>(minX) - pad, static_cast<int>(minY) - pad, static_cast<int>(maxX) + 1 + pad, static_cast<int>(maxY) + 1 + pad};
}

Box RectBox(const engine::RectTransform& rect, int pad) {
    engine::UiRect r = rect.Rect();
    return ScreenBox({rect.LocalPointToScreenPoint({r.x, r.y}, nullptr), rect.LocalPointToScreenPoint({r.x + r.width, r.y + r.height}, nullptr)}, pad);
}

/// Where a text's letters are drawn: per line, from its first pen position over the line's
/// width, from below the baseline (descenders) to an em above it.
void AddInkBoxes(const engine::Text& text, std::vector<Box>& boxes) {
    const auto* rect = text.GetComponent<engine::RectTransform>();
    if (!rect || text.GetText().empty()) return;
    engine::TextLayout layout = text.ComputeLayout();
    const float em = text.FontSize();
    for (const engine::TextLine& line : layout.lines) {
        if (line.glyphCount == 0) continue;
        float x = layout.glyphs[line.firstGlyph].pen.x;
        boxes.push_back(ScreenBox({rect->LocalPointToScreenPoint({x, line.baseline - 0.35f * em}, nullptr),
                                   rect->LocalPointToScreenPoint({x + line.width, line.baseline + em}, nullptr)},
                                  4));
    }
}

/// What the test reads of the scene on the frame the screenshot shows.
struct SceneFacts {
    int hudBottom = 0;               ///< screen y (up) of the lowest edge of the HUD's labels and notches
    std::vector<Box> hudInk;         ///< where the HUD draws: letters, notches, the page's buttons, floating scores
    float smallestBallPixels = 1e9f; ///< the narrowest ball in play, pixels across
    int ballsInPlay = 0;
    bool cardShown = false;
    Box card{0, 0, 0, 0};
    std::vector<Box> confetti;       ///< pieces falling over the backdrop
    std::string screen;
    bool doubleScoreShown = false;   ///< the card offers DOUBLE SCORE
    Box doubleScore{0, 0, 0, 0}, next{0, 0, 0, 0};
    bool adUp = false;               ///< a full-screen ad covers the game
};

/// The boxes of the confetti pieces under `o` that are in the air.
void AddConfetti(const engine::SceneObject& o, std::vector<Box>& boxes) {
    if (!o.ActiveInHierarchy()) return;
    if (o.GetComponent<Confetti>()) {
        engine::Vector3 corners[4];
        o.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        boxes.push_back(ScreenBox({{corners[0].x, corners[0].y}, {corners[1].x, corners[1].y}, {corners[2].x, corners[2].y}, {corners[3].x, corners[3].y}}, 3));
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) AddConfetti(o.Child(i), boxes);
}

void ReadScene(engine::Engine& engine, int screenHeight, SceneFacts& facts) {
    GameManager& game = *GameManager::Instance();
    facts.screen = ScreenManager::Exists() ? ScreenManager::Instance()->CurrentScreenId() : "";
    int bottom = screenHeight;
    auto hudPart = [&](const engine::SceneObject* o) {
        const auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (rect && o->ActiveInHierarchy()) bottom = std::min(bottom, RectBox(*rect, 0).y0);
    };
    for (const auto* text : {game.levelNumberText.Get(), game.scoreText.Get(), game.ballsLeftText.Get()}) {
        hudPart(&text->GetSceneObject());
        AddInkBoxes(*text, facts.hudInk);
    }
    hudPart(game.levelNotchContainer.Get());
    facts.hudBottom = bottom;
    for (size_t i = 0; i < game.levelNotchContainer->ChildCount(); ++i)
        if (const auto* notch = game.levelNotchContainer->Child(i).GetComponent<engine::RectTransform>())
            facts.hudInk.push_back(RectBox(*notch, 3));
    if (engine::SceneObject* page = engine.GetScene().Find("hud/game-screen"))
        for (size_t i = 0; i < page->ChildCount(); ++i)  // the page's buttons (settings, back)
            if (page->Child(i).GetComponent<engine::Button>() && page->Child(i).ActiveInHierarchy())
                facts.hudInk.push_back(RectBox(*page->Child(i).GetComponent<engine::RectTransform>(), 3));
    engine::SceneObject& scores = game.ballScoreTextContainer->GetSceneObject();
    for (size_t i = 0; i < scores.ChildCount(); ++i)
        if (const auto* text = scores.Child(i).GetComponent<engine::Text>(); text && scores.Child(i).ActiveInHierarchy())
            AddInkBoxes(*text, facts.hudInk);

    const engine::Camera& camera = *engine::Camera::Main();
    for (const auto& handle : game.activeSpheres()) {
        const Sphere* ball = handle.Get();
        if (!ball || !ball->GetSceneObject().ActiveInHierarchy()) continue;
        const engine::Transform& t = ball->GetTransform();
        engine::Vector3 centre = t.Position();
        float radius = 0.5f * t.LossyScale().z;
        float across = std::abs(camera.WorldToScreenPoint(centre + engine::Vector3{radius, 0, 0}).x -
                                camera.WorldToScreenPoint(centre - engine::Vector3{radius, 0, 0}).x);
        facts.smallestBallPixels = std::min(facts.smallestBallPixels, across);
        ++facts.ballsInPlay;
    }
    if (PopupManager::Exists())
        for (const auto& popup : PopupManager::Instance()->ActivePopups()) {
            engine::SceneObject* panel = popup ? popup->GetSceneObject().Find("fit/panel") : nullptr;
            if (!panel || !popup->IsShowing()) continue;
            facts.cardShown = true;
            facts.card = RectBox(*panel->GetComponent<engine::RectTransform>(), 0);
            if (engine::SceneObject* offer = panel->Find("double-score-button"); offer && offer->ActiveInHierarchy()) {
                facts.doubleScoreShown = true;
                facts.doubleScore = RectBox(*offer->GetComponent<engine::RectTransform>(), 0);
            }
            if (engine::SceneObject* next = panel->Find("next-button")) facts.next = RectBox(*next->GetComponent<engine::RectTransform>(), 0);
            AddConfetti(popup->GetSceneObject(), facts.confetti);
        }
    facts.adUp = FullScreenAdShowing();
}

/// The index of the first shipped level with three mazes.
int FirstThreeMazeLevel() {
    const std::filesystem::path list = std::filesystem::path(SPINDROP_SOURCE_DIR) / "assets" / "levels" / "levels.json";
    std::ifstream in(list);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<engine::JsonNode> levels = engine::JsonNode::Parse(text)["levelInfos"].Elements();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Count() == 3) return static_cast<int>(i);
    ADD_FAILURE() << "no level of three mazes in " << list;
    return 0;
}

/// A game whose ads question was answered, at level `levelIndex` + 1 with `total` balls of which
/// `out` have left the first maze.
void WriteSave(const std::string& folder, int levelIndex, int total, int out) {
    std::ofstream(folder + "/save.json")
        << R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false},)"
        << R"("mobile_ads_manager":{"ads_removed":false,"consent_status":1},)"
        << R"("game":{"activeLevelIndex":)" << levelIndex << R"(,"activeLevelObjIndex":0,"numSpheresTotal":)" << total
        << R"(,"numSpheresOut":)" << out << R"(,"score":0,"numLevelsLeftTillBallIncrease":10}})";
}

/// Lit or shaded, a wall pixel is light and grey (a ball, the banner and the confetti are coloured).
bool IsWallPixel(const std::uint8_t* p) {
    return p[0] > 130 && std::abs(p[0] - p[2]) < 40 && std::abs(p[1] - p[2]) < 40 && std::abs(p[0] - p[1]) < 40;
}
/// The shipped ball colours are saturated: whatever their light, red, green and blue differ widely.
bool IsBallPixel(const std::uint8_t* p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90 && std::max({p[0], p[1], p[2]}) > 120;
}
int Grey(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }
bool IsNeutral(const std::uint8_t* p) { return std::abs(p[0] - p[2]) < 30 && std::abs(p[1] - p[2]) < 30; }

/// Pixels halfway between the dark background and a light wall, with one of each beside them,
/// below screen y `top`.
int EdgePixels(const engine::PixelImage& image, int top) {
    int edges = 0;
    for (int y = 0; y < std::min(top, image.height); ++y)
        for (int x = 1; x + 1 < image.width; ++x) {
            const std::uint8_t *p = image.At(x, y), *left = image.At(x - 1, y), *right = image.At(x + 1, y);
            if (IsNeutral(p) && IsNeutral(left) && IsNeutral(right) && Grey(p) > 90 && Grey(p) < 170 &&
                std::min(Grey(left), Grey(right)) < 60 && std::max(Grey(left), Grey(right)) > 190)
                ++edges;
        }
    return edges;
}

class GameScreenshot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(GameScreenshot, ShowsTheWholeMazeClearOfTheHudWithReadableBallsAndSmoothEdges) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    const ShotCase& c = GetParam();
    std::filesystem::path dir = std::filesystem::path(SPINDROP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    testsupport::TempDirectory data;
    switch (c.moment) {
        case Moment::LevelStart: WriteSave(data.Path(), 0, 15, 0); break;
        case Moment::ThreeMazesMidPlay: WriteSave(data.Path(), FirstThreeMazeLevel(), 45, 0); break;
        case Moment::LevelComplete: WriteSave(data.Path(), 0, 15, 0); break;
        case Moment::RewardOffer:
        case Moment::AdTakesBackKey: WriteSave(data.Path(), 1, 15, 0); break;  // past level 1: ads start with the game
    }
    // Interstitials without pacing, so that one can be shown at once.
    std::string ads = engine::Files::Read(engine::Resources::AssetsDirectory() + "/settings/MobileAdsSettings.json").value_or("");
    for (const std::string key : {"\"minSecondsBetweenInterstitials\": 120", "\"secondsBeforeFirstInterstitial\": 180"})
        if (size_t at = ads.find(key); at != std::string::npos) ads.replace(at, key.size(), key.substr(0, key.find(':')) + ": 0");
    ASSERT_TRUE(engine::Files::Write(data.Path() + "/ads.json", ads));
    Options options;
    options.fixedDelta = 1.0f / 60;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    options.dataDir = data.Path();
    options.consentEndpoint = "http://127.0.0.1:9";
    options.screenshotFile = (dir / ("game-" + Name(c) + ".png")).string();
    options.adsSettingsFile = data.Path() + "/ads.json";
    // Level 1 waits, untouched, with its balls settled; a three-maze level is played by the bot for a
    // while; level 1 is completed at once and its card shown for a moment (the window draws
    // slowly under a software GL, so the runs are kept short).
    const bool bot = c.moment == Moment::ThreeMazesMidPlay;
    if (bot) {
        options.autoplay = true;
        options.seconds = 3;
    } else {
        options.frames = c.moment == Moment::LevelStart ? 70 : 400;
    }
    SceneFacts facts;
    int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
        ComposeGame(engine, context);
        if (!bot) engine.FrameStarted().Add([&engine, &c] {
            const auto frame = engine.Time().frameCount + 1;  // the frame about to run
            engine::Vector2 play;
            if ((frame == 5 || frame == 6) && HomePlayButton(play)) {
                engine::Input& input = engine.GetService<engine::Input>();
                input.InjectMouseMove(play);
                input.InjectMouseButton(0, frame == 5);
            }
            // Half a second for the card to grow in after the level ends.
            if (c.moment == Moment::LevelComplete && frame == 40 && GameManager::Exists()) GameManager::Instance()->ActiveLevelCompleted();
            if (c.moment == Moment::LevelComplete && frame == 70) engine.Quit(0);
            // A level played to its end with the rewarded ad loaded: the card offers DOUBLE SCORE.
            if (c.moment == Moment::RewardOffer && frame == 80 && GameManager::Exists())
                for (auto& ball : std::vector(GameManager::Instance()->activeSpheres())) GameManager::Instance()->OnSphereExitedLevel(*ball);
            if (c.moment == Moment::RewardOffer && frame == 160) engine.Quit(0);
            // An interstitial over the game page, and the back key pressed during its countdown.
            if (c.moment == Moment::AdTakesBackKey && frame == 80 && MobileAdsManager::Existing())
                MobileAdsManager::Existing()->ShowInterstitialAd();
            if (c.moment == Moment::AdTakesBackKey && frame == 100) engine.GetService<engine::Input>().InjectKeyDown(engine::Key::Escape);
            if (c.moment == Moment::AdTakesBackKey && frame == 130) engine.Quit(0);
        });
        context.atEnd.push_back([&engine, &facts, &c] {
            ReadScene(engine, c.height, facts);
            return true;
        });
    });
    ASSERT_EQ(status, kExitOk);
    engine::PixelImage image;
    ASSERT_TRUE(engine::ReadPng(options.screenshotFile, image));
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_EQ(facts.screen, "game") << "past the ads question and PLAY";

    if (c.moment == Moment::RewardOffer) {
        ASSERT_TRUE(facts.cardShown);
        ASSERT_TRUE(facts.doubleScoreShown) << "a rewarded ad is loaded and the level scored";
        const Box& k = facts.card;
        const Box& d = facts.doubleScore;
        EXPECT_TRUE(k.Holds(d.x0, d.y0) && k.Holds(d.x1 - 1, d.y1 - 1)) << "DOUBLE SCORE lies on the card";
        EXPECT_GE(d.y0, facts.next.y1) << "above NEXT, not over it";
        return;
    }
    if (c.moment == Moment::AdTakesBackKey) {
        EXPECT_TRUE(facts.adUp) << "the back key during the countdown leaves the ad up";
        return;  // the page beneath stays the game's (checked above)
    }
    if (c.moment == Moment::LevelComplete) {
        ASSERT_TRUE(facts.cardShown);
        // Opaque: inside its rounded corners the card is its own colour, whatever lies behind.
        const Box& k = facts.card;
        const int insetX = (k.x1 - k.x0) / 10, insetY = (k.y1 - k.y0) / 10;
        for (auto [x, y] : {std::pair{k.x0 + insetX, k.y0 + insetY}, std::pair{k.x1 - insetX, k.y0 + insetY},
                            std::pair{k.x0 + insetX, k.y1 - insetY}, std::pair{k.x1 - insetX, k.y1 - insetY}}) {
            const std::uint8_t* p = image.At(x, y);
            EXPECT_NEAR(p[0], 41, 12) << "card pixel " << x << "," << y;
            EXPECT_NEAR(p[1], 46, 12) << "card pixel " << x << "," << y;
            EXPECT_NEAR(p[2], 61, 12) << "card pixel " << x << "," << y;
        }
        // Dimmed: no wall or HUD text outside the card is drawn at its full brightness (the
        // confetti in the air is).
        int bright = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!k.Holds(x, y) && Grey(image.At(x, y)) > 170 && IsNeutral(image.At(x, y)) &&
                    std::none_of(facts.confetti.begin(), facts.confetti.end(), [&](const Box& b) { return b.Holds(x, y); }))
                    ++bright;
        EXPECT_EQ(bright, 0) << "bright pixels around the card";
        return;
    }

    // Balls to read: 10 pixels across or more (the goal on the smallest phone screen), drawn
    // as coloured discs of their size even where they touch.
    ASSERT_GT(facts.ballsInPlay, 0);
    EXPECT_GE(facts.smallestBallPixels, 10.0f);
    int ballPixels = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) ballPixels += IsBallPixel(image.At(x, y)) ? 1 : 0;
    if (c.moment == Moment::LevelStart) {
        EXPECT_GE(ballPixels, 15 * 60);
    }

    EXPECT_GE(EdgePixels(image, facts.hudBottom), 20) << "wall edges with an in-between pixel";

    // Nothing of the maze where the HUD stands: above the HUD's lower edge, every light grey
    // pixel belongs to the HUD's own letters, notches or button.
    int underHud = 0;
    for (int y = std::max(facts.hudBottom, 0); y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsWallPixel(image.At(x, y)) &&
                std::none_of(facts.hudInk.begin(), facts.hudInk.end(), [&](const Box& b) { return b.Holds(x, y); }))
                ++underHud;
    EXPECT_EQ(underHud, 0) << "maze pixels above screen y " << facts.hudBottom;

    // The whole active maze on screen: it turns about the screen's centre, where the next maze
    // never reaches, so no wall touches a side edge in the upper half.
    int atSides = 0;
    for (int y = image.height / 2; y < std::min(facts.hudBottom, image.height); ++y)
        for (int x : {0, 1, image.width - 2, image.width - 1}) atSides += IsWallPixel(image.At(x, y)) ? 1 : 0;
    EXPECT_EQ(atSides, 0) << "wall pixels at the screen's sides";
}

std::vector<ShotCase> Cases() {
    std::vector<ShotCase> cases;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{900, 1950}, std::pair{1080, 1080}, std::pair{1920, 1080}})
        for (Moment m : {Moment::LevelStart, Moment::ThreeMazesMidPlay, Moment::LevelComplete}) cases.push_back({w, h, m});
    for (auto [w, h] : {std::pair{540, 960}, std::pair{900, 1950}})
        for (Moment m : {Moment::RewardOffer, Moment::AdTakesBackKey}) cases.push_back({w, h, m});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenshot, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ShotCase>& param) { return Name(param.param); });

}  // namespace
