#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "GameConfig.h"
#include "GameRun.h"
#include "GameScene.h"
#include "engine/Engine.h"
#include "engine/PersistentData.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

/// The balls of the active level object, as the controller and the scene see them.
struct BallCount {
    int inside = 0;  ///< still attached to the active maze
    int astray = 0;  ///< attached, but beyond the outside triggers: passed through a wall unseen
};

BallCount CountBalls(const GameManager& game, float outsideColliderSize) {
    BallCount count;
    const engine::SceneObject* maze = game.ActiveMainLevelObject();
    for (const auto& ball : game.activeSpheres) {
        if (!ball || ball->GetSceneObject().Parent() != maze) continue;
        ++count.inside;
        engine::Vector3 local = maze->GetTransform().InverseTransformPoint(ball->GetTransform().Position());
        if (std::hypot(local.x, local.y) > outsideColliderSize + 1) ++count.astray;
    }
    return count;
}

// A few levels of open mazes played by the bot through wraps from the last level to the first:
// the balls always add up, nothing is logged above info, and a wrap keeps score and balls.
TEST(Soak, BallsAddUpThroughLevelsAndWrapsKeepScoreAndBalls) {
    testsupport::TempDirectory data, assets;
    engine::PersistentData::SetDirectory(data.Path());
    GameConfig config;
    std::string error;
    ASSERT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
    engine::Resources::SetAssetsDirectory(assets.Path());
    std::filesystem::create_directories(assets / "levels");
    // Rim and inner ring fully open: every ball rolls out as soon as it falls.
    std::ofstream(assets / "levels/open.json")
        << R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 4,
              "removedCircleSections": "0_0_0_1_0_2_0_3_1_0_1_1_1_2_1_3", "removedStraightSections": "0_0_0_1_0_2_0_3"})";
    config.levelInfos = {{"levels/open"}, {"levels/open", "levels/open"}};

    testsupport::LogCapture problems(engine::LogLevel::Warning);
    {
        engine::Engine engine;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(540, 960);
        GameManager& game = ComposeGameScene(engine, config);
        engine::SceneObject& bot = engine.GetScene().CreateObject("bot");
        bot.AddComponent<AutoplayBot>().popupButton = LevelCompleteButton;
        int levels = 0, wraps = 0, violations = 0, astray = 0;
        std::int32_t scoreBeforeWrap = 0, ballsBeforeWrap = 0;
        game.LevelCompleted.Add([&] {
            ++levels;
            if (game.activeLevelIndex == 0) {  // the next level is the first again
                ++wraps;
                scoreBeforeWrap = game.score;
                ballsBeforeWrap = game.numBallsTotal;
            }
        });
        const float outside = config.settings.circleLevelSize + 1;
        for (int frame = 0; frame < 60 * 90 && wraps < 3; ++frame) {
            engine.RunFrame();
            if (wraps > 0 && game.isLevelActive && game.activeLevelIndex == 0 && scoreBeforeWrap > 0) {
                EXPECT_EQ(game.score, scoreBeforeWrap + game.numBallsOut);  // level 1 scores 1 per ball
                EXPECT_EQ(game.numBallsTotal, ballsBeforeWrap);
                scoreBeforeWrap = 0;
            }
            if (!game.isLevelActive || game.isAnimating) continue;
            BallCount count = CountBalls(game, outside);
            if (count.inside != game.numBallsTotal - game.numBallsOut) ++violations;
            astray += count.astray;
        }
        EXPECT_GE(wraps, 3) << levels << " levels completed";
        EXPECT_EQ(violations, 0);
        EXPECT_EQ(astray, 0);
    }
    engine::Resources::SetAssetsDirectory("");
    engine::PersistentData::SetDirectory("");
    EXPECT_EQ(problems.Lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tarnwick::Spindrop
