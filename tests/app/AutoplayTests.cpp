// The autoplay bot and its report on a small game: a few laps of tiny levels, headless with a
// fixed frame time, checking the ball accounting every frame and the wraps from the last level
// to the first; and the accounting check itself catching faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bot/AutoplayReport.h"
#include "config/GameConfig.h"
#include "run/GameRun.h"
#include "run/GameScene.h"
#include "engine/io/Json.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

// Three small mazes with two exits each: a circle of one ring, the smallest square and the
// smallest triangle, as the level generator makes them.
const char* const kCircle = R"({"levelType": 0, "numInnerRings": 1, "numStraightWalls": 6,
    "removedCircleSections": "0_3_1_0_1_4_1_5_2_3_2_5", "removedStraightSections": "0_1_0_2_0_3_0_5_1_0_1_2_1_3_1_4"})";
const char* const kSquare = R"({"levelType": 1, "gridMiddleSize": 3, "gridOuterSize": 1,
    "removedVertSections": "1_0_1_2_1_4_2_0_2_4_3_0_3_4_4_0_4_4", "removedHorSections": "0_1_0_2_0_4_2_0_4_1_4_2_4_3_4_4_4_5"})";
const char* const kTriangle = R"({"levelType": 2, "innerTriangleSize": 3, "numOuterTriangles": 1,
    "removedLeftWalls": "0_1_0_2_0_3_0_4_0_5_1_5_2_5_3_5_4_5", "removedRightWalls": "0_0_0_2_0_3_0_4_0_5_1_1_2_2_3_3_4_4_5_5",
    "removedBottomWalls": "1_1_1_2_1_5_2_2_2_5_3_3_3_5_4_4_4_5_5_5"})";

// The shipped designer values for these shapes; few balls, and a ball increase every other
// level, so that laps are quick and the count changes across a wrap.
const char* const kConfig = R"({
  "game": {"startingBalls": 5, "numLevelsTillBallIncrease": 2, "numBallsToIncrease": 2, "maxNumBalls": 9,
           "wallThickness": 0.15, "circleInnerSize": 1.5, "triangleLevelSize": 6, "ballDiameter": 0.2},
  "levelInfos": [["tiny-circle"], ["tiny-square", "tiny-triangle"]],
  "sounds": [{"id": "ball-out", "clip": "synth/ball-out"}, {"id": "level-complete", "clip": "synth/level-complete"},
             {"id": "click", "clip": "synth/click"}]
})";

/// A headless game on the tiny levels, in folders of its own, with the bot and its report.
class TinyGame {
public:
    TinyGame() {
        engine::PersistentData::SetDirectory(data_.Path());
        engine::Resources::SetAssetsDirectory(assets_.Path());
        for (const auto& [name, json] : {std::pair{"tiny-circle", kCircle}, {"tiny-square", kSquare}, {"tiny-triangle", kTriangle}})
            std::ofstream(std::filesystem::path(assets_.Path()) / (std::string(name) + ".json")) << json;
        std::string error;
        EXPECT_TRUE(ReadGameConfig(engine::JsonNode::Parse(kConfig), "tiny.json", config_, error)) << error;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(540, 960);
        game = &ComposeGameScene(engine, config_);
        report = &AddAutoplay(engine, *game);
    }
    ~TinyGame() {
        engine::PersistentData::SetDirectory("");
        engine::Resources::SetAssetsDirectory("");
    }
    TinyGame(const TinyGame&) = delete;
    TinyGame& operator=(const TinyGame&) = delete;

    /// Steps frames until `done` or `seconds` of game time have passed; whether `done` came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine.Time().time + seconds;
        while (!done()) {
            if (engine.Time().time >= end) return false;
            engine.RunFrame();
        }
        return true;
    }

private:
    testsupport::TempDirectory data_, assets_;
    GameConfig config_;

public:
    engine::Engine engine;
    GameManager* game = nullptr;
    AutoplayReport* report = nullptr;
};

TEST(Autoplay, LapsOfTinyLevelsKeepEveryBallAccountedForAndWrapWithScoreAndBalls) {
    testsupport::LogCapture log;
    TinyGame tiny;
    GameManager& game = *tiny.game;

    // What the game stood at when each level was completed, and what the next one began with.
    struct Completion {
        int levelNumber, score, ballsAfterIncrease;
    };
    std::vector<Completion> completions;
    game.LevelCompleted.Add([&] { completions.push_back({game.activeLevel()->LevelNumber, game.score(), game.numBallsTotal()}); });
    int wrapsChecked = 0;
    const int kWraps = 3;
    for (int level = 0; level < 2 * kWraps; ++level) {
        const size_t before = completions.size();
        ASSERT_TRUE(tiny.RunUntil([&] { return completions.size() > before; }, 900)) << "level " << level + 1 << " not cleared";
        // The popup closes under the bot's tap and the next level starts with what was reached.
        ASSERT_TRUE(tiny.RunUntil([&] { return game.isLevelActive(); }, 30)) << "no level after completion " << completions.size();
        const Completion& done = completions.back();
        EXPECT_EQ(game.score(), done.score);
        EXPECT_EQ(game.numBallsTotal(), done.ballsAfterIncrease);
        EXPECT_EQ(game.numBallsOut(), 0);
        EXPECT_EQ(game.activeLevelObjIndex(), 0);
        if (done.levelNumber == 2) {
            ++wrapsChecked;
            EXPECT_EQ(game.activeLevel()->LevelNumber, 1);
            EXPECT_EQ(game.levelNumberText->GetText(), "LEVEL 1");
            EXPECT_EQ(game.scoreText->GetText(), "SCORE: " + std::to_string(done.score));
        }
    }
    EXPECT_EQ(wrapsChecked, kWraps);
    // Every ball of every level object scored once, worth its level's number: 5, 7 and 9 balls
    // per level object in the three laps, over 1 + 2 level objects a lap.
    EXPECT_EQ(game.score(), 5 * 1 + 5 * 2 * 2 + 7 * 1 + 7 * 2 * 2 + 9 * 1 + 9 * 2 * 2);
    EXPECT_EQ(tiny.report->LevelsCompleted(), 2 * kWraps);
    EXPECT_EQ(tiny.report->LevelObjectsCompleted(), 3 * kWraps);
    EXPECT_GT(tiny.report->FramesChecked(), 0);
    EXPECT_EQ(tiny.report->AccountingViolations(), 0);
    EXPECT_EQ(tiny.report->ErrorLines(), 0);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(Autoplay, TheAccountingCatchesBallsCountedTwiceOrLostPastTheTriggers) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> fault;
        const char* warning;
        int violations;
    };
    const std::vector<Case> cases = {
        // One exit reported twice: the count is one too many, and so are the exits against the
        // balls dropping.
        {"a ball counted out twice",
         [](GameManager& g) {
             Sphere& ball = *g.activeSpheres().front();
             g.OnSphereExitedLevel(ball);
             g.OnSphereExitedLevel(ball);
         },
         "[BallAccounting] level 1, level object 0: balls inside plus balls out: expected 5, found 6", 2},
        {"a ball gone through the walls",
         [](GameManager& g) { g.activeSpheres().front()->GetTransform().SetPosition({0, 0, 40}); },
         "[BallAccounting] level 1, level object 0: balls past the outside triggers without an exit: expected 0, found 1", 1},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        TinyGame tiny;
        tiny.engine.RunFrame();
        c.fault(*tiny.game);
        tiny.RunUntil([] { return false; }, 0.5);
        EXPECT_EQ(tiny.report->AccountingViolations(), c.violations) << c.name;
        EXPECT_TRUE(log.Contains(c.warning)) << c.name << ": " << (log.Lines().empty() ? "no warning" : log.Lines().front());
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
