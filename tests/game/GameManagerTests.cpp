/*
 * Drives GameManager through a test scene: drags, ball exits, stack transitions, score texts,
 * saves, broken level files, ads, restarts and replays. Most tests write level files and perhaps a
 * save, call Build, run frames and then read the game, the HUD texts and the save file. Save and
 * level files must exist before Build, which restores the game from them. Exits are mostly
 * reported directly through OnSphereExitedLevel, so no physics is needed, and Frames then lets
 * drops and transitions run out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "GameTestScene.h"
#include "ads/MobileAdsManager.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/physics/BoxCollider.h"
#include "game/OutsideCollider.h"
#include "support/LogCapture.h"

namespace gametest {
namespace {

using engine::Vector3;

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        // Four names for the same open circle, so that stacks and level lists can be told apart by
        // file. Build is left to each test, which may need to write a save first.
        for (const char* name : {"a", "b", "c", "d"}) scene.WriteLevel(std::string("levels/") + name, kOpenCircle);
    }
    GameTestScene scene;
};

TEST_F(GameManagerTest, FirstStartShowsLevelOneWithFifteenBallsInLevelObjectZero) {
    GameManager& game = scene.Build({{"levels/a", "levels/b"}});
    scene.Frames(1);
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(scene.scoreText->GetText(), "SCORE: 0");
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 15");
    ASSERT_EQ(game.activeSpheres().size(), 15u);
    // The balls are children of the maze they are in.
    EXPECT_EQ(game.activeSpheres()[0]->GetSceneObject().Parent(), game.ActiveMainLevelObject());
    EXPECT_EQ(scene.NotchStates(), (std::vector<std::string>{"active", "ahead"}));
}

TEST(GameManagerDrag, DragAroundTheCentreTurnsTheMazeByTheSweptAngle) {  // one scene per case
    struct Case {
        const char* name;
        float multiplier;
        // The first position is where the button goes down, so n positions give n - 1 turns.
        std::vector<float> pointerDegrees;  // pointer positions around the centre, one per frame
        float radius;
        float expectedTurn;  // degrees about the maze's z axis
    };
    const std::vector<Case> cases = {
        {"full circle counter-clockwise", 1, {0, 90, 180, 270, 359.9f}, 200, 359.9f},
        {"full circle on a small radius", 1, {0, 90, 180, 270, 359.9f}, 30, 359.9f},
        {"quarter clockwise, doubled", 2, {90, 45, 0}, 200, -180},
        {"held without moving", 1, {30, 30, 30}, 200, 0},
    };
    for (const Case& c : cases) {
        GameTestScene s;
        s.WriteLevel("levels/a", kOpenCircle);
        GameManager& game = s.Build({{"levels/a"}}, [&](GameManager& g) { g.rotationMultiplier = c.multiplier; });
        s.Frames(1);
        engine::Transform& maze = game.ActiveMainLevelObject()->GetTransform();
        float total = 0;
        engine::Quaternion previous = maze.LocalRotation();
        // Adds up the turn of each frame, since the final pose alone could not tell a turn of
        // 359.9 degrees from one of -0.1. For the doubled quarter, 90 to 45 and 45 to 0 give -90
        // each, together -180.
        for (size_t i = 0; i < c.pointerDegrees.size(); ++i) {
            s.Pointer().InjectMouseMove(GameTestScene::AroundCentre(c.pointerDegrees[i], c.radius));
            if (i == 0) s.Pointer().InjectMouseButton(0, true);
            s.Frames(1);
            engine::Quaternion now = maze.LocalRotation();
            // The rotation from the last frame's pose to this one, in the maze's own frame.
            engine::Quaternion delta = previous.Inverse() * now;
            // A turn by angle a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent
            // gives a back with its sign.
            total += 2 * std::atan2(delta.z, delta.w) * engine::kRadToDeg;  // rotation about z only
            previous = now;
        }
        EXPECT_NEAR(total, c.expectedTurn, 0.05f) << c.name;
    }
}

TEST(GameManagerDrag, ADeadZoneRoundTheCentreKeepsASwipeAcrossItFromFlippingTheMaze) {  // one scene per case
    struct Case {
        const char* name;
        // 0.12 of 540 px is 64.8 px. Points 30 px from the centre lie inside that zone and points
        // 100 px away lie outside.
        float deadZone;                     // fraction of the shorter screen side (540 px)
        std::vector<engine::Vector2> path;  // pointer offsets from the centre, one per frame (pixels, y up)
        float expectedTurn;                 // degrees, within 1
    };
    // A swipe from left to right that passes 5 px above the centre: the direction swings
    // through almost half a turn between two frames.
    const std::vector<engine::Vector2> across = {{-100, 5}, {-30, 5}, {30, 5}, {100, 5}};
    // Without a zone the swipe goes from 177.1 to 2.9 degrees, a turn of -174.3. With it, the two
    // middle points give no direction and the maze stays still. The drag at 100 px turns the full
    // 180 degrees either way.
    const std::vector<Case> cases = {
        {"across the centre without a dead zone", 0, across, -174.3f},
        {"across the centre with a dead zone of 65 px", 0.12f, across, 0},
        {"a short move next to the centre", 0, {{30, 0}, {0, 30}, {-30, 0}}, 180},
        {"the same move inside the dead zone", 0.12f, {{30, 0}, {0, 30}, {-30, 0}}, 0},
        {"a drag round the centre outside the dead zone", 0.12f, {{100, 0}, {0, 100}, {-100, 0}}, 180},
    };
    for (const Case& c : cases) {
        GameTestScene s;
        s.WriteLevel("levels/a", kOpenCircle);
        GameManager& game = s.Build({{"levels/a"}}, [&](GameManager& g) { g.dragDeadZone = c.deadZone; });
        s.Frames(1);
        engine::Transform& maze = game.ActiveMainLevelObject()->GetTransform();
        float total = 0;
        engine::Quaternion previous = maze.LocalRotation();
        for (size_t i = 0; i < c.path.size(); ++i) {
            // A radius of 0 gives the centre itself, to which the case's offset is added.
            s.Pointer().InjectMouseMove(GameTestScene::AroundCentre(0, 0) + c.path[i]);
            if (i == 0) s.Pointer().InjectMouseButton(0, true);
            s.Frames(1);
            engine::Quaternion now = maze.LocalRotation();
            engine::Quaternion delta = previous.Inverse() * now;
            total += 2 * std::atan2(delta.z, delta.w) * engine::kRadToDeg;
            previous = now;
        }
        EXPECT_NEAR(total, c.expectedTurn, 1) << c.name;
    }
}

// The centre has no direction, so the mouse vector is zero there. The next frame then has nothing
// to measure a turn from, and the jump to 45 degrees must not move the maze.
TEST_F(GameManagerTest, PressOnTheExactCentreTurnsNothingOnTheNextFrame) {
    GameManager& game = scene.Build({{"levels/a"}});
    scene.Frames(1);
    Vector3 before = game.ActiveMainLevelObject()->GetTransform().LocalEulerAngles();
    // Half of the 540 by 960 screen.
    scene.Pointer().InjectMouseMove({270, 480});
    scene.Pointer().InjectMouseButton(0, true);
    scene.Frames(1);
    EXPECT_EQ(game.GetMouseVector(), engine::Vector2{});
    scene.Pointer().InjectMouseMove(GameTestScene::AroundCentre(45));
    scene.Frames(1);
    EXPECT_EQ(game.ActiveMainLevelObject()->GetTransform().LocalEulerAngles(), before);
}

TEST_F(GameManagerTest, StackTransitionOvershootLandsExactlyOnTheEndPose) {
    GameManager& game = scene.Build({{"levels/a", "levels/b"}});
    scene.Frames(1);
    game.NextLevelObject();
    ASSERT_TRUE(game.isAnimating());
    // Two steps of 0.7 s overshoot the transition, so the end pose must come from the held timer
    // and not from where the last step would land.
    scene.engine.SetFixedDelta(0.7f);
    scene.Frames(2);  // 1.4 s: the timer is held at 1
    EXPECT_FALSE(game.isAnimating());
    EXPECT_FLOAT_EQ(game.timer(), 1.0f);
    // One slot of 15 units: the stack has risen so that the second maze stands at height 0.
    EXPECT_NEAR(game.activeLevelContainer()->GetTransform().Position().y, 15.0f, 1e-4);
    Vector3 from = game.activeLevelObjs()[0].mainLevelObject->GetTransform().LocalEulerAngles();
    Vector3 to = game.activeLevelObjs()[1].mainLevelObject->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(from.x, 270.0f, 1e-3);  // -90 read back in [0, 360)
    EXPECT_NEAR(to.x, 0.0f, 1e-3);
    EXPECT_NEAR(game.activeLevelObjs()[1].levelContainer->GetTransform().Position().y, 0.0f, 1e-4);
}

TEST_F(GameManagerTest, ABallExitScoresTheLevelNumberAndShowsARisingScoreText) {
    GameManager& game = scene.Build({{"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/b"}});
    scene.Frames(1);
    // The level started by Build has to be cleared away before another one is started by hand.
    game.Clear();
    // Index 3 is level 4, which makes each ball worth 4 points.
    game.StartLevel(3);
    Sphere& ball = *game.activeSpheres()[4];
    game.OnSphereExitedLevel(ball);
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 14");
    EXPECT_EQ(scene.scoreText->GetText(), "SCORE: 4");
    EXPECT_TRUE(ball.isAnimating);
    EXPECT_EQ(ball.toPos, Vector3(0, -15, 0));  // the slot below the only level object: the cup
    std::vector<engine::Text*> texts;
    scene.engine.GetScene().Find("hud/score-texts")->GetComponentsInChildren<engine::Text>(texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "+4");
}

/// A ball leaving level 4's level object at a world position, after some game time.
struct ScoreTextExit {
    // Decides where the score text appears, and so whether it joins an earlier one.
    Vector3 at;           // world position of the ball when it leaves
    float secondsBefore;  // game time run before this exit
};

/// Plays `exits` in level 4 of `s` (built with `configure`, frames of 0.1 s), calling `step` after
/// every frame and every exit with a word on when it was.
template <class Configure>
void PlayScoreTextExits(GameTestScene& s, const std::vector<ScoreTextExit>& exits, Configure configure,
                        const std::function<void(const std::string&)>& step) {
    s.WriteLevel("levels/a", kOpenCircle);
    s.WriteLevel("levels/b", kOpenCircle);
    GameManager& game = s.Build({{"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/b"}});
    configure(s);
    s.Frames(1);
    game.Clear();
    game.StartLevel(3);
    s.engine.SetFixedDelta(0.1f);
    for (size_t i = 0; i < exits.size(); ++i) {
        // The small margin absorbs rounding in the repeated 0.1 steps: a wait of 0.4 s runs four
        // frames and never a fifth.
        for (float t = 0; t < exits[i].secondsBefore - 1e-3f; t += 0.1f) {
            s.Frames(1);
            step("before exit " + std::to_string(i + 1));
        }
        Sphere& ball = *game.activeSpheres()[i];
        // The ball is moved first, because the place of the text comes from where the ball is when
        // it leaves.
        ball.GetTransform().SetPosition(exits[i].at);
        game.OnSphereExitedLevel(ball);
        step("at exit " + std::to_string(i + 1));
    }
}

// Each ball is worth 4 in level 4. Three at one gap make a single "+12". With left, right, left,
// the third exit joins the first text, giving "+8" and then "+4". Half a second later the same gap
// gets a text of its own.
TEST(GameManagerScoreTexts, ExitsCloseInTimeAndPlaceShareOneTextThatStaysOnScreen) {
    struct Case {
        const char* name;
        std::vector<ScoreTextExit> exits;
        std::vector<std::string> texts;  // the texts showing afterwards, in the order they came
    };
    const Vector3 left{-4, 0, 0}, right{4, 0, 0};
    const std::vector<Case> cases = {
        {"three balls through one gap at once", {{left, 0}, {left, 0}, {left, 0}}, {"+12"}},
        {"two gaps at once", {{left, 0}, {right, 0}, {left, 0}}, {"+8", "+4"}},
        {"the same gap half a second apart", {{left, 0}, {left, 0.5f}}, {"+4", "+4"}},
        {"far off the side of the screen", {{{60, 40, 0}, 0}}, {"+4"}},
    };
    for (const Case& c : cases) {
        GameTestScene s;
        PlayScoreTextExits(s, c.exits, [](GameTestScene&) {}, [](const std::string&) {});
        std::vector<engine::Text*> texts;
        // The container spans the area the texts may use; its rectangle gives the bounds for the
        // checks below.
        engine::SceneObject& container = *s.engine.GetScene().Find("hud/score-texts");
        container.GetComponentsInChildren<engine::Text>(texts);
        std::vector<std::string> shown;
        for (engine::Text* t : texts) shown.push_back(t->GetText());
        EXPECT_EQ(shown, c.texts) << c.name;
        // Every text, even at the top of its rise, lies inside the screen.
        const engine::UiRect bounds = container.GetComponent<engine::RectTransform>()->Rect();
        for (engine::Text* t : texts) {
            auto* rect = t->GetSceneObject().GetComponent<engine::RectTransform>();
            // The anchored position is taken as the middle of the text, so half its width or
            // height is added on either side.
            engine::Vector2 at = rect->AnchoredPosition();
            EXPECT_GE(at.x - 0.5f * rect->Width(), bounds.x) << c.name;
            EXPECT_LE(at.x + 0.5f * rect->Width(), bounds.x + bounds.width) << c.name;
            // A text still has up to 100 units to rise, so its top edge is checked at that height.
            EXPECT_LE(at.y + 100 + 0.5f * rect->Height(), bounds.y + bounds.height) << c.name;
        }
    }
}

// While they rise, score texts never overlap one another and never reach into the HUD's rows:
// a run of exits at one gap, exits at two gaps side by side, and exits right under the HUD.
TEST(GameManagerScoreTexts, RisingTextsKeepClearOfEachOtherAndOfTheHud) {
    struct Case {
        const char* name;
        std::vector<ScoreTextExit> exits;
    };
    const Vector3 left{-4, 0, 0}, nearLeft{-3.6f, 0, 0}, underHud{0, 10, 0};
    const std::vector<Case> cases = {
        {"a run through one gap", {{left, 0}, {left, 0.4f}, {left, 0.4f}, {left, 0.4f}}},
        {"two gaps close together", {{left, 0}, {nearLeft, 0.4f}, {left, 0.1f}, {nearLeft, 0.4f}}},
        {"a gap right under the HUD", {{underHud, 0}, {underHud, 0.4f}, {underHud, 0.4f}}},
    };
    for (const Case& c : cases) {
        GameTestScene s;
        // Called after every frame and every exit, so an overlap that lasts only one frame is
        // found too.
        auto check = [&](const std::string& when) {
            engine::Vector3 hudCorners[4];
            s.levelText->GetSceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners(hudCorners);
            // Corner 0 is the bottom left and corner 2 the top right, with corner 1 at the top
            // left.
            const float hudBottom = hudCorners[0].y;
            engine::SceneObject& container = *s.engine.GetScene().Find("hud/score-texts");
            std::vector<engine::Text*> texts;
            container.GetComponentsInChildren<engine::Text>(texts);
            std::vector<std::array<engine::Vector3, 4>> boxes;
            for (engine::Text* t : texts) {
                std::array<engine::Vector3, 4> box;
                t->GetSceneObject().GetComponent<engine::RectTransform>()->GetWorldCorners(box.data());
                EXPECT_LE(box[1].y, hudBottom + 0.5f) << c.name << ", " << when << ": " << t->GetText() << " reaches into the HUD";
                // Compares with the boxes gathered so far, so each pair is looked at once per
                // call.
                for (const auto& other : boxes) {
                    // Two upright boxes are clear of each other when one lies wholly to the left,
                    // right, above or below the other. Half a pixel of contact is allowed for
                    // rounding.
                    const bool apart = box[2].x <= other[0].x + 0.5f || other[2].x <= box[0].x + 0.5f ||
                                       box[1].y <= other[0].y + 0.5f || other[1].y <= box[0].y + 0.5f;
                    EXPECT_TRUE(apart) << c.name << ", " << when << ": " << t->GetText() << " overlaps another text";
                }
                boxes.push_back(box);
            }
        };
        // The HUD's rows: the top 200 pixels of the screen.
        auto hudRows = [&](GameTestScene& scene) {
            auto* hud = scene.levelText->GetSceneObject().GetComponent<engine::RectTransform>();
            // Anchored to both top corners with its pivot on the top edge, the row spans the whole
            // width and reaches 200 down from the top.
            hud->SetAnchors({0, 1}, {1, 1});
            hud->SetPivot({0.5f, 1});
            hud->SetSizeDelta({0, 200});
            hud->SetAnchoredPosition({0, 0});
        };
        PlayScoreTextExits(s, c.exits, hudRows, check);
        // Another 1.2 s at 0.1 s a frame, so the last texts are followed on their way up as well.
        for (int frame = 0; frame < 12; ++frame) {
            s.Frames(1);
            check("after the exits");
        }
    }
}

TEST_F(GameManagerTest, TheLastDropMovesPlayToTheNextLevelObjectThreeQuartersOfASecondLater) {
    GameManager& game = scene.Build({{"levels/a", "levels/b", "levels/c"}});
    scene.Frames(1);
    // A copy, so that the exits may change the game's list during the loop.
    auto balls = game.activeSpheres();
    for (auto& b : balls) game.OnSphereExitedLevel(*b);
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 0");
    EXPECT_EQ(game.activeLevelObjIndex(), 0);
    // In steps of a quarter second, two frames reach 0.5 s and the third reaches 0.75 s, exactly
    // when play has to move on.
    scene.engine.SetFixedDelta(0.25f);
    scene.Frames(2);
    EXPECT_EQ(game.activeLevelObjIndex(), 0);
    scene.Frames(1);  // 0.75 s
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_TRUE(game.isAnimating());
    // The maze rising into play shows; the emptied one leaves at once, clear of the HUD.
    EXPECT_TRUE(game.activeLevelObjs()[1].levelContainer->ActiveSelf());
    EXPECT_FALSE(game.activeLevelObjs()[0].mainLevelObject->ActiveSelf());
    EXPECT_FALSE(game.activeLevelObjs()[2].levelContainer->ActiveSelf());
    // Every maze of a level gets the full number of balls again, and the 15 points come from the
    // first maze at 1 point a ball.
    EXPECT_EQ(game.activeSpheres().size(), 15u);
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 15");
    EXPECT_EQ(scene.NotchStates(), (std::vector<std::string>{"completed", "active", "ahead"}));
    EXPECT_EQ(game.score(), 15);
}

TEST_F(GameManagerTest, SaveSectionRoundTripsAndARestoreSpawnsTheBallsStillInside) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 1, "activeLevelObjIndex": 1, "numSpheresTotal": 30,
        "numSpheresOut": 12, "score": 77, "numLevelsLeftTillBallIncrease": 4}})");
    GameManager& game = scene.Build({{"levels/a"}, {"levels/a", "levels/b"}});
    scene.Frames(1);
    EXPECT_EQ(game.activeSpheres().size(), 18u);
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 18");
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(scene.scoreText->GetText(), "SCORE: 77");
    std::vector<std::string> keys;
    for (const auto& [key, value] : game.Save()) keys.push_back(key);
    // The order matters as well as the names: other tests compare the saved section as text.
    EXPECT_EQ(keys, (std::vector<std::string>{"activeLevelIndex", "activeLevelObjIndex", "numSpheresTotal", "numSpheresOut",
                                              "score", "numLevelsLeftTillBallIncrease"}));
    // Integers are held in the save data as 64-bit values, so get with any other type would throw.
    EXPECT_EQ(std::get<std::int64_t>(game.Save().Find("numSpheresOut")->Get()), 12);
}

// Each value is held to its range in turn. A total of 500 becomes 150, after which 499 balls out
// no longer fit and become 0. With a total cut to 150, 3 balls out stay. A level or maze that does
// not exist falls back to the first and takes the balls out back to 0. A wrong type counts as no
// value, and a countdown outside its range starts at 10 again.
TEST(GameManagerRestore, ARestoredSectionThatDoesNotFitIsBroughtToAPlayableState) {  // one scene per case
    struct Case {
        const char* save;
        int level, object, total, out, score, countdown;
    };
    // Full values: 15 starting balls, at most 150, a countdown of 10.
    const std::vector<Case> cases = {
        {R"({"game": {"activeLevelIndex": 9, "numSpheresTotal": 15}})", 0, 0, 15, 0, 0, 0},
        {R"({"game": {"activeLevelIndex": 1, "activeLevelObjIndex": 5, "numSpheresTotal": 15, "numSpheresOut": 3}})", 1, 0, 15, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": 10, "numSpheresOut": 40}})", 0, 0, 10, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": 0}})", 0, 0, 15, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": 2147483647, "numSpheresOut": 3}})", 0, 0, 150, 3, 0, 0},
        {R"({"game": {"numSpheresTotal": 500, "numSpheresOut": 499}})", 0, 0, 150, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": "2147483647", "score": "77"}})", 0, 0, 15, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": 12.5, "numSpheresOut": 1e300, "score": 99999999999}})", 0, 0, 15, 0, 0, 0},
        {R"({"game": {"numSpheresTotal": 20, "score": -4, "numLevelsLeftTillBallIncrease": -2147483648}})", 0, 0, 20, 0, 0, 10},
        {R"({"game": {"numSpheresTotal": 20, "score": 2147483647, "numLevelsLeftTillBallIncrease": 99}})", 0, 0, 20, 0,
         2147483647, 10},
    };
    for (const Case& c : cases) {
        GameTestScene s;
        s.WriteLevel("levels/a", kOpenCircle);
        s.WriteSave(c.save);
        testsupport::LogCapture log;
        GameManager& game = s.Build({{"levels/a"}, {"levels/a", "levels/a"}});
        // Read straight after Build, before any frame: the restore has to be finished by then.
        EXPECT_EQ(game.activeLevelIndex(), c.level) << c.save;
        EXPECT_EQ(game.activeLevelObjIndex(), c.object) << c.save;
        EXPECT_EQ(game.numBallsTotal(), c.total) << c.save;
        EXPECT_EQ(game.numBallsOut(), c.out) << c.save;
        EXPECT_EQ(game.score(), c.score) << c.save;
        EXPECT_EQ(game.numLevelsLeftTillBallIncrease(), c.countdown) << c.save;
        // Each of these corrections has to leave a trace in the log.
        EXPECT_TRUE(log.Contains("[GameManager] the saved game")) << c.save;
    }
}

// The save file is outside input: a value it quotes keeps the warning one short line.
TEST(GameManagerRestore, AValueTheWarningQuotesIsCut) {
    GameTestScene s;
    s.WriteLevel("levels/a", kOpenCircle);
    s.WriteSave(R"({"game": {"numSpheresTotal": 15, "score": ")" + std::string(100000, 's') + "\"}}");
    testsupport::LogCapture log;
    s.Build({{"levels/a"}});
    // Exactly one warning, however long the value is.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].find("score (\"sss") != std::string::npos) << log.Lines()[0].substr(0, 200);
    EXPECT_LT(log.Lines()[0].size(), 400u);
}

TEST_F(GameManagerTest, TheScoreStopsAtItsTopInsteadOfTurningNegative) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 0, "activeLevelObjIndex": 0, "numSpheresTotal": 15,
        "numSpheresOut": 0, "score": 2147483644, "numLevelsLeftTillBallIncrease": 10}})");
    GameManager& game = scene.Build({{"levels/a"}});
    // Three points below the top, so that adding 12 has to stop there.
    ASSERT_EQ(game.score(), std::numeric_limits<std::int32_t>::max() - 3);
    game.IncScore(12);
    EXPECT_EQ(game.score(), std::numeric_limits<std::int32_t>::max());
    // The held value is also what gets saved; a wrapped one would be restored as a negative score.
    EXPECT_EQ(std::get<std::int64_t>(game.Save().Find("score")->Get()), std::numeric_limits<std::int32_t>::max());
}

// All 15 balls are out but the maze index has not moved on yet. The restored game must not wait in
// an empty maze, since no ball is left to bring the next step about. It goes to the second maze at
// once.
TEST_F(GameManagerTest, ASaveTakenDuringTheLastDropResumesAfterThatDrop) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 0, "activeLevelObjIndex": 0, "numSpheresTotal": 15,
        "numSpheresOut": 15, "score": 15, "numLevelsLeftTillBallIncrease": 10}})");
    GameManager& game = scene.Build({{"levels/a", "levels/b"}});
    scene.Frames(1);
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_EQ(game.activeSpheres().size(), 15u);
    EXPECT_TRUE(game.isAnimating());
}

TEST_F(GameManagerTest, TheStackOfFourLevelObjectsStartedAtIndexTwo) {
    GameManager& game = scene.Build({{"levels/a", "levels/b", "levels/c", "levels/d"}});
    scene.Frames(1);
    game.Clear();
    // Level index 0, maze index 2 and 15 balls.
    game.StartLevel(0, 2, 15);
    EXPECT_EQ(game.activeLevelContainer()->GetTransform().Position().y, 30.0f);
    // Maze i hangs 15 units below the one before, and the stack is raised by 2 * 15 = 30, so its
    // height is 30 - 15 * i. That puts maze 2 at 0, level and in play, while the others are tipped
    // by 90 degrees.
    const float heights[] = {30, 15, 0, -15};
    for (int i = 0; i < 4; ++i) {
        const auto& objects = game.activeLevelObjs()[static_cast<size_t>(i)];
        EXPECT_NEAR(objects.levelContainer->GetTransform().Position().y, heights[i], 1e-4) << i;
        EXPECT_NEAR(objects.mainLevelObject->GetTransform().LocalEulerAngles().x, i == 2 ? 0.0f : 90.0f, 1e-3) << i;
        EXPECT_EQ(objects.mainLevelObject->Name(), "main-level-obj");
    }
    engine::SceneObject& stack = *game.activeLevelContainer();
    EXPECT_EQ(stack.Name(), "level-container");
    EXPECT_NEAR(stack.Child(0).GetTransform().Position().y, -30.0f, 1e-4);  // the cylinder slot
}

// On a narrower screen the level container shrinks, but the triggers round the maze must keep
// their real size, or they would close in on it. They also answer only balls with their own
// LevelObjIndex.
TEST_F(GameManagerTest, OutsideTriggersKeepTheirWorldSizeAndAnswerOnlyForTheirLevelObject) {
    scene.engine.GetService<engine::Screen>().SetSize(540, 1170);  // 9 : 19.5
    GameManager& game = scene.Build({{"levels/a", "levels/b"}});
    scene.Frames(1);
    engine::SceneObject& container = *game.activeLevelObjs()[1].levelContainer;
    // The width ratio against a 9 : 16 screen: 16 / 19.5, about 0.82.
    EXPECT_NEAR(container.GetTransform().LocalScale().x, (9.0f / 19.5f) / (9.0f / 16.0f), 1e-4);
    EXPECT_FALSE(container.ActiveSelf()) << "a maze below the active one is hidden until it rises";
    std::vector<OutsideCollider*> triggers;
    // The true includes inactive objects; the container is hidden, so the triggers would not be
    // found otherwise.
    container.GetComponentsInChildren<OutsideCollider>(triggers, true);
    ASSERT_EQ(triggers.size(), 6u);
    float s = game.circleLevelSize + 1;
    auto* box = triggers[0]->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), Vector3(1, 3 * s, 3 * s));
    // The trigger's own scale cancels that of its container, leaving a world scale of 1.
    EXPECT_NEAR(triggers[0]->GetTransform().LossyScale().x, 1.0f, 1e-5);
    EXPECT_EQ(triggers[0]->LevelObjIndex, 1);

    int calls = 0;
    // Takes the place of the game's own handler, so the calls can be counted without moving the
    // game on.
    triggers[0]->OnSphereCollided = [&](Sphere&) { ++calls; };
    Sphere& ball = *game.activeSpheres()[0];  // a ball of level object 0
    triggers[0]->OnTriggerEnter(*ball.GetComponent<engine::SphereCollider>());
    EXPECT_EQ(calls, 0);
    // The same ball and trigger as before: only the changed index makes the difference.
    ball.LevelObjIndex = 1;
    triggers[0]->OnTriggerEnter(*ball.GetComponent<engine::SphereCollider>());
    EXPECT_EQ(calls, 1);
    auto& plate = *game.ActiveMainLevelObject()->Find("edge-collider-1")->GetComponent<engine::BoxCollider>();
    triggers[0]->OnTriggerEnter(plate);  // not a ball
    EXPECT_EQ(calls, 1);
}

// A level made only of the broken file is passed over, so play starts at index 1. The next level
// keeps its good maze and loses the broken one, which leaves a stack of one.
TEST_F(GameManagerTest, ABrokenLevelFileIsLeftOutAndALevelWithoutAnyIsSkipped) {
    scene.WriteLevel("levels/broken", R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 4, "removedCircleSections": "0_1_2"})");
    testsupport::LogCapture log;
    GameManager& game = scene.Build({{"levels/broken"}, {"levels/broken", "levels/a"}});
    scene.Frames(1);
    EXPECT_EQ(game.activeLevelIndex(), 1);
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(game.activeLevelObjs().size(), 1u);
    EXPECT_TRUE(log.Contains("level 1 has no playable level object"));
}

TEST_F(GameManagerTest, ALevelFileWithMoreCellsThanItsShapeHoldsIsLeftOutByName) {
    scene.WriteLevel("levels/huge", R"({"levelType": 1, "gridMiddleSize": 301, "gridOuterSize": 0})");
    testsupport::LogCapture log;
    GameManager& game = scene.Build({{"levels/huge", "levels/a"}});
    scene.Frames(1);
    EXPECT_EQ(game.activeLevelObjs().size(), 1u);
    // The message has to name the file, the fields and the limit, so that the author of a level
    // can find the cause: 301 + 2 * 0 = 301, against 14.
    EXPECT_TRUE(log.Contains("[GameManager] level file " + scene.assets / "levels/huge.json" +
                             " cannot be played: \"gridMiddleSize\" + 2 * \"gridOuterSize\" is 301; at most 14 fit"));
}

/// Empties the active level object at once: every ball leaves, then the drops run out.
void EmptyActiveLevelObject(GameTestScene& scene) {
    // Build has to have run, since it sets scene.game. The list is copied because the exits may
    // change it.
    auto balls = scene.game->activeSpheres();
    for (auto& b : balls) scene.game->OnSphereExitedLevel(*b);
    scene.Frames(60);  // 1 s: the last drop (0.75 s) has ended
}

TEST_F(GameManagerTest, EveryCompletedLevelObjectAndLevelIsSavedWithoutAPause) {
    GameManager& game = scene.Build({{"levels/a", "levels/b"}, {"levels/c"}});
    scene.Frames(1);
    // Reads the saved "game" section, or an empty node when there is no file yet. Waiting for the
    // background save first keeps it from reading an older state.
    auto savedGame = [&] {
        SaveManager::Instance()->FinishBackgroundSave();
        std::optional<std::string> text = engine::Files::Read(scene.data / "save.json");
        return text ? engine::JsonNode::Parse(*text)["game"] : engine::JsonNode();
    };
    EmptyActiveLevelObject(scene);
    ASSERT_EQ(game.activeLevelObjIndex(), 1);
    // Saved once play has moved on, so the file already points at the second maze with no ball
    // out.
    engine::JsonNode saved = savedGame();
    EXPECT_EQ(saved["activeLevelIndex"].AsInt(), 0);
    EXPECT_EQ(saved["activeLevelObjIndex"].AsInt(), 1);
    EXPECT_EQ(saved["numSpheresOut"].AsInt(), 0);
    EXPECT_EQ(saved["score"].AsInt(), 15);
    EmptyActiveLevelObject(scene);  // the level is complete: the popup shows
    // When the level completes, the file holds the start of the next level, so closing the app
    // with the popup open loses nothing. Two mazes of 15 balls make the 30 points.
    saved = savedGame();
    EXPECT_EQ(saved["activeLevelIndex"].AsInt(), 1);
    EXPECT_EQ(saved["activeLevelObjIndex"].AsInt(), 0);
    EXPECT_EQ(saved["score"].AsInt(), 30);
}

TEST_F(GameManagerTest, TheLastMazeOfTheLastLevelOpensThePopupAndClosingItWrapsToTheFirstLevel) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 1, "activeLevelObjIndex": 0, "numSpheresTotal": 15,
        "numSpheresOut": 0, "score": 100, "numLevelsLeftTillBallIncrease": 10}})");  // the last level
    GameManager& game = scene.Build({{"levels/a"}, {"levels/b"}});
    scene.Frames(1);
    EmptyActiveLevelObject(scene);
    EXPECT_FALSE(game.isLevelActive());
    EXPECT_TRUE(scene.popup->IsShowing());
    // The index has already wrapped to 0 while the popup is open; closing it only starts that
    // level.
    EXPECT_EQ(game.activeLevelIndex(), 0);
    // Taken before the popup closes, to show that the wrap leaves the number of balls alone.
    int total = game.numBallsTotal();
    scene.popup->Hide(false);
    scene.Frames(1);
    EXPECT_TRUE(game.isLevelActive());
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(game.score(), 130);  // 15 balls of level 2, kept across the wrap
    EXPECT_EQ(game.numBallsTotal(), total);
    EXPECT_EQ(game.activeSpheres().size(), static_cast<size_t>(total));
}

TEST_F(GameManagerTest, AnInterstitialIsAskedForEveryNumLevelsBetweenAdsLevelsAndOnTheWrapToTheFirst) {
    // Interstitials on AdMob over a simulated network that never fills: every request reaches
    // the handler (which logs it) and no ad stops the game.
    MobileAdsSettings settings;
    settings.adsEnabled = true;
    // Only the second entry, the one for interstitials, names a network.
    settings.androidSettings = {"None", "AdMob", "None"};
    settings.adMobConfig.androidConfig.interstitialUnitId = "interstitial";
    MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>(settings));
    engine::ads::SimulatedAdNetwork network;
    network.defaults.load = engine::ads::SimulatedUnit::Load::NoFill;
    scene.engine.SetService<engine::ads::MobileAdsSdk>(std::make_unique<engine::ads::SimulatedAdsSdk>(network));
    scene.engine.GetScene().CreateObject("ads").AddComponent<MobileAdsManager>();
    GameManager& game = scene.Build({{"levels/a"}, {"levels/b"}, {"levels/c"}, {"levels/d"}, {"levels/a"}},
                                    [](GameManager& g) { g.numLevelsBetweenAds = 3; });
    scene.Frames(1);
    // Requests are logged at Info, so the capture has to take in that level.
    testsupport::LogCapture log(engine::LogLevel::Info);
    auto requests = [&] { return std::count(log.Lines().begin(), log.Lines().end(), "[AdMob] Showing interstitial ad"); };
    std::vector<int> askedAfter;
    // One round more than there are levels, so the first level is played again after the wrap.
    for (int level = 1; level <= 6; ++level) {
        // The count only grows, so comparing it round by round tells after which level a request
        // came.
        const auto before = requests();
        EmptyActiveLevelObject(scene);
        ASSERT_TRUE(scene.popup->IsShowing()) << "level " << level;
        scene.popup->Hide(false);
        scene.Frames(1);
        ASSERT_TRUE(game.isLevelActive());
        if (requests() > before) askedAfter.push_back(level);
    }
    // The fifth is the last level: the next index is 0. The sixth is the first level again.
    EXPECT_EQ(askedAfter, (std::vector<int>{3, 5}));
    // The settings outlive this test, so the defaults are put back.
    MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>());
}

// The balls are children of the maze, so destroying the stack with them still in it would destroy
// them too. Clear has to hand them back to the pool first.
TEST_F(GameManagerTest, ClearReturnsTheBallsBeforeTheStackIsDestroyed) {
    GameManager& game = scene.Build({{"levels/a", "levels/b"}});
    scene.Frames(1);
    // Handles, not pointers: a handle turns empty when its object is destroyed, which is what the
    // checks below rely on.
    std::vector<engine::Handle<Sphere>> balls = game.activeSpheres();
    engine::Handle<engine::SceneObject> stack = game.activeLevelContainer();
    game.Clear();
    // Gives the destruction of the stack a frame to take effect.
    scene.Frames(1);
    EXPECT_FALSE(stack);
    for (const auto& ball : balls) {
        ASSERT_TRUE(ball);  // pooled, not destroyed with the stack
        EXPECT_FALSE(ball->GetSceneObject().ActiveSelf());
    }
    EXPECT_TRUE(game.activeSpheres().empty());
    EXPECT_TRUE(game.activeLevelObjs().empty());
}

/// Plays a level of two open mazes with the pointer alone: every ball must roll out of each.
TEST_F(GameManagerTest, PlayingBySwipesEmptiesEveryLevelObjectAndMovesOn) {
    GameManager& game = scene.Build({{"levels/a", "levels/b"}, {"levels/c"}});
    scene.Frames(1);
    float angle = 0;
    int frames = 0;
    scene.Pointer().InjectMouseMove(GameTestScene::AroundCentre(angle));
    // The button stays down for the whole run, also while the stack moves from the first maze to
    // the second.
    scene.Pointer().InjectMouseButton(0, true);
    // Ends when the second maze is empty, or after 3600 frames, one minute of game time, if the
    // balls do not come out.
    while ((game.activeLevelObjIndex() < 1 || game.numBallsOut() < game.numBallsTotal()) && frames < 60 * 60) {
        // Three degrees a frame are 180 degrees a second at 60 frames a second.
        angle += 3;
        scene.Pointer().InjectMouseMove(GameTestScene::AroundCentre(angle));
        scene.Frames(1);
        ++frames;
    }
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_EQ(game.numBallsOut(), game.numBallsTotal()) << "after " << frames << " frames";
    EXPECT_EQ(game.score(), 30);
    EXPECT_EQ(scene.scoreText->GetText(), "SCORE: 30");
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 0");
    EXPECT_EQ(scene.NotchStates(), (std::vector<std::string>{"completed", "active"}));
}

// A restart must take back only what this attempt earned. From 100, the first maze adds 15 and
// five more balls make 120; the restart returns to 100 and the first maze. All three mazes then
// bring 45.
TEST_F(GameManagerTest, ARestartPlaysTheLevelFromItsFirstMazeWithItsBallsAndTakesBackItsPoints) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 0, "activeLevelObjIndex": 0, "numSpheresTotal": 15,
        "numSpheresOut": 0, "score": 100, "numLevelsLeftTillBallIncrease": 10}})");  // 100 from earlier levels
    GameManager& game = scene.Build({{"levels/a", "levels/b", "levels/c"}, {"levels/d"}});
    scene.Frames(1);
    EmptyActiveLevelObject(scene);
    ASSERT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_TRUE(game.isAnimating());
    // The helper's second has used up the 0.75 s drop, so the stack is still on its way up here.
    EXPECT_FALSE(game.RestartLevel()) << "not while the stack rises";
    scene.Frames(70);  // the rise has ended
    auto balls = game.activeSpheres();
    for (int i = 0; i < 5; ++i) game.OnSphereExitedLevel(*balls[static_cast<size_t>(i)]);
    ASSERT_EQ(game.score(), 100 + 15 + 5);

    ASSERT_TRUE(game.RestartLevel());
    EXPECT_EQ(game.score(), 100) << "the points of the attempt are taken back";
    EXPECT_EQ(scene.scoreText->GetText(), "SCORE: 100");
    EXPECT_EQ(game.activeLevelIndex(), 0);
    EXPECT_EQ(game.activeLevelObjIndex(), 0);
    EXPECT_EQ(game.numBallsOut(), 0);
    EXPECT_EQ(game.activeSpheres().size(), 15u);
    EXPECT_EQ(scene.ballsText->GetText(), "BALLS LEFT: 15");
    EXPECT_EQ(scene.NotchStates(), (std::vector<std::string>{"active", "ahead", "ahead"}));
    EXPECT_EQ(game.ActiveMainLevelObject()->GetTransform().LocalEulerAngles(), (Vector3{0, 0, 0}));
    // Played on from there, the level scores as any: three mazes of 15 balls.
    EmptyActiveLevelObject(scene);
    // Lets the rise end before the next maze is emptied.
    scene.Frames(70);
    EmptyActiveLevelObject(scene);
    scene.Frames(70);
    EmptyActiveLevelObject(scene);
    EXPECT_FALSE(game.isLevelActive());
    EXPECT_EQ(game.score(), 100 + 45);
}

// A replay sets the main game aside in level 3 with 4 of 30 balls out. Its points count, but
// level, maze, balls and countdown have to come back unchanged once the popup closes.
TEST_F(GameManagerTest, AReplayOfAnOlderLevelEndsWhereTheMainGameWasWithItsBallsAndCountdown) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 2, "activeLevelObjIndex": 1, "numSpheresTotal": 30, "numSpheresOut": 4,)"
                    R"( "score": 500, "numLevelsLeftTillBallIncrease": 1}})");
    GameManager& game = scene.Build({{"levels/a"}, {"levels/b"}, {"levels/c", "levels/d"}});
    scene.Frames(1);
    ASSERT_EQ(game.activeLevelIndex(), 2);
    ASSERT_EQ(game.activeSpheres().size(), 26u);
    auto savedGame = [&] {
        SaveManager::Instance()->FinishBackgroundSave();
        std::optional<std::string> text = engine::Files::Read(scene.data / "save.json");
        return text ? engine::JsonNode::Parse(*text)["game"].Dump() : std::string();
    };

    game.ReplayLevel(0);
    EXPECT_TRUE(game.IsReplaying());
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(game.activeSpheres().size(), 30u) << "the balls the player has now";
    EmptyActiveLevelObject(scene);  // level 1 replayed: 30 balls of 1 point
    EXPECT_FALSE(game.isLevelActive());
    EXPECT_TRUE(scene.popup->IsShowing());
    EXPECT_EQ(game.score(), 530);
    // Saved meanwhile: the main game as it was, with the points of the replay.
    EXPECT_EQ(savedGame(), R"({"activeLevelIndex":2,"activeLevelObjIndex":1,"numSpheresTotal":30,"numSpheresOut":4,"score":530,)"
                           R"("numLevelsLeftTillBallIncrease":1})");

    // Closing the popup ends the replay and puts the main game back, where completing a main level
    // would start the next one.
    scene.popup->Hide(false);
    scene.Frames(1);
    EXPECT_FALSE(game.IsReplaying());
    EXPECT_TRUE(game.isLevelActive());
    EXPECT_EQ(scene.levelText->GetText(), "LEVEL 3");
    EXPECT_EQ(game.activeLevelIndex(), 2);
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_EQ(game.numBallsTotal(), 30) << "no ball increase from the replay";
    EXPECT_EQ(game.numLevelsLeftTillBallIncrease(), 1) << "the countdown did not move";
    EXPECT_EQ(game.numBallsOut(), 4);
    EXPECT_EQ(game.activeSpheres().size(), 26u);
    EXPECT_EQ(game.score(), 530);
    // The main game's own level completes as before and brings the increase.
    EmptyActiveLevelObject(scene);
    // Only the 26 balls still inside are left to score, at 3 points each: 530 + 78 = 608.
    EXPECT_EQ(game.score(), 530 + 26 * 3);
    // The countdown stood at 1, so this completed level brings the increase of 15 balls.
    EXPECT_EQ(game.numBallsTotal(), 45);
}

// Replaying the current level counts as a restart, not as a replay: 40 - 6 * 2 = 28 points and all
// 15 balls again. A restart inside a real replay takes back the replay's points but still knows
// the main game to return to.
TEST_F(GameManagerTest, ReplayingTheLevelBeingPlayedStartsItAgainAndARestartInAReplayKeepsTheWayBack) {
    scene.WriteSave(R"({"game": {"activeLevelIndex": 1, "activeLevelObjIndex": 0, "numSpheresTotal": 15, "numSpheresOut": 6,)"
                    R"( "score": 40, "numLevelsLeftTillBallIncrease": 5}})");
    GameManager& game = scene.Build({{"levels/a"}, {"levels/b"}});
    scene.Frames(1);
    ASSERT_EQ(game.activeSpheres().size(), 9u);
    game.ReplayLevel(1);  // the level being played: its 6 balls out (2 points each) are taken back
    EXPECT_FALSE(game.IsReplaying());
    EXPECT_EQ(game.score(), 28);
    EXPECT_EQ(game.activeSpheres().size(), 15u);

    game.ReplayLevel(0);
    auto balls = game.activeSpheres();
    for (int i = 0; i < 3; ++i) game.OnSphereExitedLevel(*balls[static_cast<size_t>(i)]);
    ASSERT_TRUE(game.RestartLevel());
    EXPECT_TRUE(game.IsReplaying()) << "a restart within a replay still returns to the main game";
    // The three balls of level 1 had made it 31; the restart takes those 3 points back.
    EXPECT_EQ(game.score(), 28);
    EmptyActiveLevelObject(scene);
    scene.popup->Hide(false);
    scene.Frames(1);
    // Back in the main game after the popup, with the 15 points of the full replay added and the
    // countdown still at 5.
    EXPECT_EQ(game.activeLevelIndex(), 1);
    EXPECT_EQ(game.score(), 28 + 15);
    EXPECT_EQ(game.numLevelsLeftTillBallIncrease(), 5);
}

}  // namespace
}  // namespace gametest
