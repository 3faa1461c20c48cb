/*
 * Runs the offer to double a level's score through a rewarded ad, from completing the level to the
 * saved result. RewardScene wires a one-level game, its popup, the offer and an ads manager to a
 * simulated ad network. The test completes the level, taps the offer, then watches, skips or fails
 * the ad, and compares score, texts, button and save file. The network answers on its own thread,
 * so waiting means running frames until a condition holds.
 */
#include "game/DoubleScoreOffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "GameTestScene.h"
#include "ads/MobileAdsManager.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"

namespace gametest {
namespace {

using State = AdNetworkHandler::AdState;

// What happens to the ad after the offer's button is tapped. FailsToShow is set up in the network
// when the scene is built, the other two are played out by the test.
enum class Watch { ToTheEnd, SkippedEarly, FailsToShow };

struct RewardCase {
    const char* name;
    Watch watch;
    bool expectedDoubled;
};

/// A game of one single-maze level, a level-complete popup with the offer, and rewarded ads on
/// the simulated network (quick loads, a short countdown).
class RewardScene {
public:
    explicit RewardScene(engine::ads::SimulatedUnit::Show show) {
        scene.WriteLevel("levels/a", kOpenCircle);
        MobileAdsSettings settings;
        settings.adsEnabled = true;
        // Only the third entry names a network, the one for rewarded ads, so no other kind of ad
        // can get in the way.
        settings.androidSettings = {"None", "None", "AdMob"};
        settings.adMobConfig.androidConfig.rewardUnitId = "reward";
        // The settings are shared by the whole process and have to be in place before the ads
        // manager is created below.
        MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>(settings));
        engine::ads::SimulatedAdNetwork network;
        network.defaults.latency = 0.05f;
        network.defaults.show = show;
        network.rewardedCountdown = 0.5f;
        // The cast down is valid because the service handed over here is itself a SimulatedAdsSdk.
        sdk = &static_cast<engine::ads::SimulatedAdsSdk&>(
            scene.engine.SetService<engine::ads::MobileAdsSdk>(std::make_unique<engine::ads::SimulatedAdsSdk>(network)));
        ads = &scene.engine.GetScene().CreateObject("ads").AddComponent<MobileAdsManager>();
        ads->showOpenTimeout = 1;
        game = &scene.Build({{"levels/a"}});
        engine::Scene& s = scene.engine.GetScene();
        // Button and text lines are children of the popup, so they are active in the hierarchy
        // only while the popup is.
        engine::SceneObject& buttonObject = s.CreateObject("double-score", &scene.popup->GetSceneObject());
        buttonObject.ReplaceTransform<engine::RectTransform>();
        button = &buttonObject.AddComponent<engine::Button>();
        engine::SceneObject& lineObject = s.CreateObject("doubled", &scene.popup->GetSceneObject());
        lineObject.ReplaceTransform<engine::RectTransform>();
        doubledLine = &lineObject.AddComponent<engine::Text>();
        engine::SceneObject& scoreObject = s.CreateObject("score-line", &scene.popup->GetSceneObject());
        scoreObject.ReplaceTransform<engine::RectTransform>();
        offer = &scene.popup->GetSceneObject().AddComponent<Spindrop::DoubleScoreOffer>();
        offer->button = engine::Handle<engine::Button>(button);
        offer->doubledText = engine::Handle<engine::Text>(doubledLine);
        offer->scoreText = engine::Handle<engine::Text>(scoreObject.AddComponent<engine::Text>());
        offer->game = engine::Handle<GameManager>(game);
        scene.popup->doubleScoreOffer = engine::Handle<Spindrop::DoubleScoreOffer>(offer);
        scene.Frames(1);
    }
    // Puts default settings back, so that ads do not stay switched on for tests that run later in
    // the same process.
    ~RewardScene() { MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>()); }

    // Runs frames until done() holds and returns its last answer. The condition is looked at
    // before each frame, so one that already holds costs no frame, and one that never holds ends
    // after maxFrames with false.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            scene.engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the network's thread answers meanwhile
        }
        return done();
    }
    void CompleteTheLevel() {
        // The loop walks a copy, so the game may change its own list while the balls leave.
        auto balls = game->activeSpheres();
        for (auto& b : balls) game->OnSphereExitedLevel(*b);
        // One second, longer than the 0.75 s the last drop takes before the level completes.
        scene.Frames(60);
    }
    bool ButtonShown() const { return button->GetSceneObject().ActiveInHierarchy(); }
    // Waits for the background save, then reads the score from the file. Without a file it gives
    // -1, which no expected score equals.
    int SavedScore() {
        SaveManager::Instance()->FinishBackgroundSave();
        std::optional<std::string> text = engine::Files::Read(scene.data / "save.json");
        return text ? engine::JsonNode::Parse(*text)["game"]["score"].AsInt() : -1;
    }
    /// Taps the rewarded ad's SKIP control (closing before the countdown ends forfeits the reward).
    void SkipTheAd() {
        engine::SceneObject* close = scene.engine.GetScene().Find("simulated-ads/test-rewarded-ad/close");
        // Leaves only this helper when it fails; the calling test goes on.
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::Button>()->OnClick().Invoke();
    }

    // The pointers below refer to objects that live in this scene and its engine, so they hold
    // only as long as it does.
    GameTestScene scene;
    engine::ads::SimulatedAdsSdk* sdk = nullptr;
    MobileAdsManager* ads = nullptr;
    GameManager* game = nullptr;
    engine::Button* button = nullptr;
    engine::Text* doubledLine = nullptr;
    Spindrop::DoubleScoreOffer* offer = nullptr;
};

TEST(DoubleScoreOfferTest, AGrantedRewardAddsTheLevelsScoreOnceAndNothingElseDoes) {
    const RewardCase cases[] = {
        {"watched to the end", Watch::ToTheEnd, true},
        {"skipped before the countdown ended", Watch::SkippedEarly, false},
        {"failed to show", Watch::FailsToShow, false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scene, since score, offer and ad state carry on within one.
        RewardScene r(c.watch == Watch::FailsToShow ? engine::ads::SimulatedUnit::Show::Fail : engine::ads::SimulatedUnit::Show::Open);
        ASSERT_TRUE(r.RunUntil([&] { return r.ads->RewardAdState() == State::Loaded; }));
        EXPECT_FALSE(r.ButtonShown()) << "no offer while the level is played";
        r.CompleteTheLevel();
        ASSERT_TRUE(r.scene.popup->IsShowing());
        const int levelScore = r.game->score();  // a new game: all of it is level 1's
        // Fifteen balls at 1 point each in level 1.
        ASSERT_EQ(levelScore, 15);
        EXPECT_TRUE(r.ButtonShown());

        r.button->OnClick().Invoke();
        EXPECT_FALSE(r.ButtonShown()) << "one ad at a time";
        switch (c.watch) {
            case Watch::ToTheEnd: {
                // The close control counts as finished only after the countdown of 0.5 s. Closing
                // from then on keeps the reward.
                ASSERT_TRUE(r.RunUntil([&] { return r.sdk->FinishedAdCloseControl().has_value(); }));
                engine::SceneObject* close = r.scene.engine.GetScene().Find("simulated-ads/test-rewarded-ad/close");
                ASSERT_NE(close, nullptr);
                close->GetComponent<engine::Button>()->OnClick().Invoke();
                break;
            }
            case Watch::SkippedEarly:
                // Skips as soon as the ad is on screen, while the countdown is still running.
                ASSERT_TRUE(r.RunUntil([&] { return r.sdk->IsFullScreenAdShowing(); }));
                r.SkipTheAd();
                break;
            case Watch::FailsToShow: break;
        }
        // With an ad loaded again, a hidden button in the checks below cannot come from the lack
        // of an ad.
        ASSERT_TRUE(r.RunUntil([&] { return r.ads->RewardAdState() == State::Loaded; }));  // the next one has loaded
        r.scene.Frames(2);

        // 30 after a granted reward, otherwise still 15.
        const int expected = c.expectedDoubled ? 2 * levelScore : levelScore;
        EXPECT_EQ(r.game->score(), expected);
        EXPECT_EQ(r.scene.scoreText->GetText(), "SCORE: " + std::to_string(expected));
        // The offer writes the popup's score line only when it doubles; in the other cases the
        // line stays as empty as it was created.
        EXPECT_EQ(r.offer->scoreText->GetText(), c.expectedDoubled ? "SCORE:  " + std::to_string(expected) : "");
        EXPECT_EQ(r.doubledLine->GetSceneObject().ActiveInHierarchy(), c.expectedDoubled);
        EXPECT_EQ(r.SavedScore(), expected);
        // Once doubled, never again in this level; otherwise the player may try again.
        EXPECT_EQ(r.ButtonShown(), !c.expectedDoubled);
        if (c.expectedDoubled) {
            EXPECT_FALSE(r.game->AddLevelScoreAgain());
        }

        // Closing the popup starts the next level. With only one level that is the same one again,
        // and the offer has to be gone all the same.
        r.scene.popup->Hide(false);
        r.scene.Frames(2);
        EXPECT_FALSE(r.ButtonShown());
        EXPECT_FALSE(r.game->AddLevelScoreAgain()) << "the next level is being played";
    }
}

}  // namespace
}  // namespace gametest
