#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace Tarnwick {
namespace {

using adstest::AdsScene;
using State = AdNetworkHandler::AdState;

struct BackKeyCase {
    const char* name;
    bool rewarded;
    const char* page;         // the page under the ad
    bool afterCountdown;      // back pressed once the countdown has run out
    bool expectedAdUp;        // the ad is still on screen after the key
};

// The ad takes the back key as a phone's ad activity does: during its countdown nothing happens,
// after it the ad closes; the pages beneath never move and the game never quits.
TEST(FullScreenAdBackKeyTest, TheAdOwnsTheBackKey) {
    const BackKeyCase cases[] = {
        {"interstitial counting down over a page", false, "game", false, true},
        {"interstitial counting down over home", false, "main", false, true},
        {"interstitial finished over a page", false, "game", true, false},
        {"interstitial finished over home", false, "main", true, false},
        {"rewarded counting down over a page", true, "game", false, true},
        {"rewarded finished over home", true, "main", true, false},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ads::SimulatedAdNetwork network = adstest::QuickNetwork();
        network.interstitialCountdown = 2;
        network.rewardedCountdown = 2;
        AdsScene scene(adstest::AllOnAdMob(), network);
        engine::Scene& s = scene.engine->GetScene();
        engine::SceneObject& canvas = s.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& managerObject = s.CreateObject("screens");
        managerObject.SetActive(false);
        auto& screens = managerObject.AddComponent<ScreenManager>();
        for (const char* id : {"main", "game"}) {
            engine::SceneObject& o = s.CreateObject(id, &canvas);
            o.ReplaceTransform<engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
            o.AddComponent<Screen>().id = id;
            screens.screens.push_back(engine::Handle<Screen>(*o.GetComponent<Screen>()));
        }
        managerObject.SetActive(true);
        scene.Frames(1);
        if (std::string(c.page) != "main") screens.Show(c.page);

        MobileAdsManager& ads = scene.AddManager();
        ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded && ads.RewardAdState() == State::Loaded; }));
        int granted = 0;
        ASSERT_TRUE(c.rewarded ? ads.ShowRewardAd(nullptr, [&](const std::string&, double) { ++granted; }) : ads.ShowInterstitialAd(nullptr));
        ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->IsFullScreenAdShowing(); }));
        if (c.afterCountdown) {
            ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->FinishedAdCloseControl().has_value(); }));
        }

        scene.engine->GetService<engine::Input>().InjectKeyDown(engine::Key::Escape);
        scene.Frames(3);
        EXPECT_EQ(scene.sdk->IsFullScreenAdShowing(), c.expectedAdUp);
        EXPECT_EQ(screens.CurrentScreenId(), c.page);
        EXPECT_FALSE(scene.engine->QuitRequested());
        if (c.rewarded && c.afterCountdown) {
            scene.RunUntil([&] { return granted > 0; }, 100);
            EXPECT_EQ(granted, 1);  // watched to the end: closing by the back key keeps the reward
        }
    }
}

}  // namespace
}  // namespace Tarnwick
