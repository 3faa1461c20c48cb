// A new player plays before anything about ads: on a first start the consent question, the EEA
// check, the banner and every ad wait until the first level is completed.
#include <gtest/gtest.h>

#include <string>

#include "AdsGame.h"
#include "screens/AppScreens.h"
#include "game/Sphere.h"
#include "ui/ScreenManager.h"

namespace Tarnwick::Spindrop {
namespace {

using adsgame::AdsGame;

TEST(PlayFirstTest, AFirstStartReachesLevelOneWithNoPopupAndAsksAfterIt) {
    AdsGame game("", R"({"is_request_in_eea_or_unknown": true})");
    game.Run(1);
    game.Tap("hud/home-screen/play-button");
    ASSERT_EQ(ScreenManager::Instance()->CurrentScreenId(), kGameScreenId);
    game.Run(2);
    EXPECT_TRUE(game.game->isLevelActive());
    EXPECT_TRUE(PopupManager::Instance()->ActivePopups().empty()) << "nothing between the player and level 1";
    EXPECT_TRUE(game.eea.RequestLines().empty()) << "not even the EEA check";
    EXPECT_FALSE(game.Sdk().IsBannerShowing());
    EXPECT_FALSE(game.ads->IsInitialized());

    auto balls = game.game->activeSpheres();
    for (auto& ball : balls) game.game->OnSphereExitedLevel(*ball);
    game.Run(2);  // the last drop, then the EEA check's answer
    EXPECT_EQ(game.eea.RequestLines().size(), 1u);
    EXPECT_TRUE(game.ConsentPopupUp()) << "asked once level 1 is completed";
    game.Tap("hud/consent-popup/panel/personalised-button");
    ASSERT_TRUE(game.ads->IsInitialized());
    game.Tap("hud/level-complete-popup/fit/panel/next-button");
    game.Run(1.5);
    EXPECT_TRUE(game.Sdk().IsBannerShowing()) << "the banner comes with level 2";
}

}  // namespace
}  // namespace Tarnwick::Spindrop
