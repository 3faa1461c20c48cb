// The reward the player chooses, in the shipped game: DOUBLE SCORE on the level-complete card,
// the simulated network's rewarded ad watched to the end, the level's score added once more.
#include <gtest/gtest.h>

#include <string>

#include "AdsGame.h"
#include "engine/ui/Button.h"
#include "game/Sphere.h"

namespace Tarnwick::Spindrop {
namespace {

using adsgame::AdsGame;

TEST(DoubleScoreRunTest, TheCardsOfferWatchedToTheEndDoublesTheLevelsScore) {
    AdsGame game(R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":2},)"
                 R"("game":{"activeLevelIndex":1,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,"score":15}})",
                 R"({"is_request_in_eea_or_unknown": true})");
    game.Run(1.5);
    game.Tap("hud/home-screen/play-button");
    for (int maze = 0; maze < 8 && game.game->isLevelActive(); ++maze) {
        auto balls = game.game->activeSpheres();
        for (auto& ball : balls) game.game->OnSphereExitedLevel(*ball);
        game.Run(2);
    }
    ASSERT_FALSE(game.game->isLevelActive());
    const int before = game.game->score(), levelScore = before - 15;
    game.Tap("hud/level-complete-popup/fit/panel/double-score-button");
    ASSERT_TRUE(game.Sdk().IsFullScreenAdShowing());
    game.Run(11);  // the rewarded ad's countdown
    engine::SceneObject* close = game.engine.GetScene().Find("simulated-ads/test-rewarded-ad/close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->OnClick().Invoke();
    game.Run(0.5);
    EXPECT_EQ(game.game->score(), before + levelScore);
    EXPECT_TRUE(game.Shown("hud/level-complete-popup/fit/panel/doubled-line"));
}

}  // namespace
}  // namespace Tarnwick::Spindrop
