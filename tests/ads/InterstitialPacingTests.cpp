#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

using adstest::AdsScene;
using State = AdNetworkHandler::AdState;

struct PacingStep {
    double at;      // game time (seconds since the start) of the step
    char ad;        // 'I': a completed level asks for an interstitial; 'R': the player watches a rewarded ad
    bool expected;  // the ad comes
};

struct PacingCase {
    const char* name;
    float between, beforeFirst;
    std::vector<PacingStep> steps;
};

// Game time stands still while an ad is up, so the steps' times are play time.
TEST(InterstitialPacingTest, InterstitialsComeOnlyWhenBothClocksAllow) {
    const PacingCase cases[] = {
        {"no pacing: every request is served", 0, 0, {{0.5, 'I', true}, {1.0, 'I', true}, {1.5, 'I', true}}},
        {"first after the start delay, then the least gap, a rewarded ad restarting the clock",
         4,
         6,
         {{1, 'I', false},
          {5.5, 'I', false},
          {6.5, 'I', true},
          {9, 'I', false},
          {11, 'I', true},
          {12, 'R', true},
          {15, 'I', false},
          {16.5, 'I', true}}},
        {"a rewarded ad before the first interstitial holds it back further", 4, 3, {{2, 'R', true}, {3.5, 'I', false}, {6.5, 'I', true}}},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        MobileAdsSettings settings = adstest::AllOnAdMob();
        settings.minSecondsBetweenInterstitials = c.between;
        settings.secondsBeforeFirstInterstitial = c.beforeFirst;
        AdsScene scene(settings);
        scene.engine->SetLockstep(true);  // the network answers on time however loaded the machine is
        MobileAdsManager& ads = scene.AddManager();
        const double start = scene.engine->Time().time;
        for (const PacingStep& step : c.steps) {
            SCOPED_TRACE(step.at);
            ASSERT_TRUE(scene.RunUntil([&] {
                return scene.engine->Time().time - start >= step.at && ads.InterstitialAdState() == State::Loaded &&
                       ads.RewardAdState() == State::Loaded;
            }));
            ASSERT_LT(scene.engine->Time().time - start, step.at + 0.3);  // loads are quick: the step is on time
            const bool shown = step.ad == 'I' ? ads.ShowInterstitialAd(nullptr) : ads.ShowRewardAd(nullptr, nullptr);
            EXPECT_EQ(shown, step.expected);
            if (shown) {
                ASSERT_TRUE(scene.CloseFullScreenAd());
            }
        }
    }
}

TEST(InterstitialPacingTest, ARefusedInterstitialSaysWhenTheNextMayCome) {
    MobileAdsSettings settings = adstest::AllOnAdMob();
    settings.secondsBeforeFirstInterstitial = 180;
    AdsScene scene(settings);
    MobileAdsManager& ads = scene.AddManager();
    const double start = scene.engine->Time().time;
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; }));
    const int left = static_cast<int>(std::ceil(180 - (scene.engine->Time().time - start)));  // a loaded machine loads slower
    testsupport::LogCapture log(engine::LogLevel::Info);
    EXPECT_FALSE(ads.ShowInterstitialAd(nullptr));
    auto said = [&](int seconds) {
        return log.Contains("[MobileAdsManager] Interstitial ad paced: the next one may come in " + std::to_string(seconds) + " s of play");
    };
    EXPECT_TRUE(said(left) || said(left + 1)) << "the clock starts on the manager's first frame";
    EXPECT_EQ(ads.InterstitialAdState(), State::Loaded);  // kept for when it may come
}

}  // namespace
}  // namespace Tarnwick
