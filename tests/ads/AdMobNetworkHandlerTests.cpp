/*
 * Drives the ad handler through MobileAdsManager against a simulated ads SDK inside a running
 * engine scene. A test prepares settings, services and screen first, then adds the manager and
 * advances frames until a state is reached, because the network answers later and from another
 * thread. Results are read from the manager, from the simulator and, for layout, from the scene
 * objects the simulator draws.
 */
#include "ads/AdMobNetworkHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

#include "AdsTestScene.h"
#include "core/InvokeOnMainThread.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

using adstest::AdsScene;
using adstest::AllOnAdMob;
using State = AdNetworkHandler::AdState;

// Compares two routes for the same kind of callback: a bare ad object shows which thread the
// network uses, and the handler's events show where its listeners are called.
TEST(AdMobNetworkHandlerTest, NetworkCallbacksFromItsThreadReachTheHandlerOnTheMainThread) {
    AdsScene scene;
    // Nothing has made the dispatcher yet: the handler makes it before the SDK can call back.
    ASSERT_EQ(scene.engine->GetScene().FindObjectOfType<InvokeOnMainThread>(), nullptr);

    // Where the network raises its callbacks, seen through an ad object of its own.
    std::atomic<bool> raisedOffMain{false}, raised{false};
    auto probe = scene.sdk->CreateInterstitialAd("interstitial");
    probe->OnAdLoaded.Add([&] {
        raisedOffMain = !engine::Log::IsMainThread();
        raised = true;
    });
    probe->LoadAd({});

    MobileAdsManager& ads = scene.AddManager();
    std::map<std::string, bool> onMain;
    auto watch = [&](AdEventList& event, const std::string& name) {
        // The name is copied because it has to outlive this call; the map is shared by reference
        // and has no lock, as the events are expected on the main thread only.
        event.Add([&onMain, name] { onMain[name] = engine::Log::IsMainThread(); });
    };
    ASSERT_TRUE(scene.RunUntil([&] { return ads.IsInitialized(); }));
    AdNetworkHandler& handler = *ads.InterstitialAdHandler();
    // Attached as soon as the handler is available, before the first load completes; a missed
    // "loaded" would fail the map comparison below.
    watch(handler.OnInterstitialAdLoaded, "loaded");
    watch(handler.OnInterstitialAdShown, "shown");
    watch(handler.OnInterstitialAdClosed, "closed");
    // The same handler serves banners here, since the settings put all ad kinds on one network.
    watch(handler.OnBannerAdLoaded, "banner loaded");
    // Waits for the probe too, so that the check of its thread reads a result and not the initial
    // false.
    ASSERT_TRUE(scene.RunUntil([&] { return raised && handler.InterstitialAdState() == State::Loaded; }));
    EXPECT_TRUE(raisedOffMain);
    ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));
    ASSERT_TRUE(scene.RunUntil([&] { return handler.InterstitialAdState() == State::Shown; }));
    ASSERT_TRUE(scene.CloseFullScreenAd());
    ASSERT_TRUE(scene.RunUntil([&] { return onMain.count("closed") && onMain.count("banner loaded"); }));
    // Comparing the whole map catches an event that never came as well as one raised on the wrong
    // thread.
    EXPECT_EQ(onMain, (std::map<std::string, bool>{{"banner loaded", true}, {"closed", true}, {"loaded", true}, {"shown", true}}));
    EXPECT_NE(scene.engine->GetScene().FindObjectOfType<InvokeOnMainThread>(), nullptr);
    EXPECT_EQ(scene.sdk->AppId(), "app");
}

/// The simulated SDK, noting whether the main-thread dispatcher was there when it was started.
class StartWatchingSdk : public engine::ads::SimulatedAdsSdk {
public:
    using SimulatedAdsSdk::SimulatedAdsSdk;
    // Empty until Initialize runs, which tells an SDK that was never started from one started
    // without the dispatcher.
    std::optional<bool> dispatcherAtStart;
    void Initialize(const std::string& appId) override {
        // Noted before the base class starts the simulation, so nothing that the start sets off
        // can influence the answer.
        dispatcherAtStart = engine::Engine::Instance().GetScene().FindObjectOfType<InvokeOnMainThread>() != nullptr;
        SimulatedAdsSdk::Initialize(appId);
    }
};

TEST(AdMobNetworkHandlerTest, TheDispatcherIsThereBeforeTheSdkStarts) {
    AdsScene scene;
    // Replaced before the manager is added, so that the manager starts this SDK. The cast is valid
    // because the object was created as a StartWatchingSdk in the same statement.
    auto& sdk = static_cast<StartWatchingSdk&>(
        scene.engine->SetService<engine::ads::MobileAdsSdk>(std::make_unique<StartWatchingSdk>(adstest::QuickNetwork())));
    // The fixture's pointer has to follow the replacement, or it would still refer to the earlier
    // SDK.
    scene.sdk = &sdk;
    MobileAdsManager& ads = scene.AddManager();
    ASSERT_TRUE(scene.RunUntil([&] { return ads.IsInitialized(); }));
    EXPECT_EQ(sdk.dispatcherAtStart, std::optional<bool>(true));  // else callbacks raised at once would be lost
}

TEST(AdMobNetworkHandlerTest, RequestsCarryTestDevicesTheConsentAndTheChildTag) {
    MobileAdsSettings settings = AllOnAdMob();
    // Leaves interstitials as the only ads this network serves, so LastRequest cannot return the
    // request of another kind.
    settings.androidSettings = {"None", "AdMob", "None"};
    settings.adMobConfig.androidConfig.deviceTestIds = {"device-a", "device-b"};
    settings.adMobConfig.isChildDirected = true;
    settings.consentSetting = MobileAdsSettings::ConsentSetting::RequireAll;
    AdsScene scene(settings);
    MobileAdsManager& ads = scene.AddManager();
    scene.Frames(1);
    ads.SetConsentStatus(ConsentType::NonPersonalized);
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; }));
    std::optional<engine::ads::AdRequest> request = scene.sdk->LastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->testDevices, (std::vector<std::string>{"device-a", "device-b"}));
    // An exact comparison: "npa", the flag for non-personalized ads, must be the only extra.
    EXPECT_EQ(request->extras, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_TRUE(request->childDirected);

    ads.SetConsentStatus(ConsentType::Personalized);  // the next request carries no "npa"
    // The loaded ad was requested under the old consent. Showing and closing it makes the handler
    // load another, and that request has to carry the new consent.
    ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));
    ASSERT_TRUE(scene.CloseFullScreenAd());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->LastRequest()->extras.empty(); }));
}

TEST(AdMobNetworkHandlerTest, TheBannerShowsOnStartOnlyWhenAskedAndFollowsShowAndHide) {
    for (bool onStart : {true, false}) {
        SCOPED_TRACE(onStart ? "shown on start" : "hidden on start");
        MobileAdsSettings settings = AllOnAdMob();
        settings.adMobConfig.androidConfig.showBannerOnStart = onStart;
        AdsScene scene(settings);
        MobileAdsManager& ads = scene.AddManager();
        // Accepts either state, because a banner shown on start may already have gone past Loaded;
        // the extra frame then lets the state settle before it is compared.
        ASSERT_TRUE(scene.RunUntil([&] { return ads.BannerAdState() == State::Loaded || ads.BannerAdState() == State::Shown; }));
        scene.Frames(1);
        EXPECT_EQ(ads.BannerAdState(), onStart ? State::Shown : State::Loaded);
        // The manager's state and what the simulator really displays are checked separately, so
        // neither can hide an error in the other.
        EXPECT_EQ(scene.sdk->IsBannerShowing(), onStart);
        ads.HideBannerAd();
        scene.Frames(1);
        EXPECT_FALSE(scene.sdk->IsBannerShowing());
        ads.ShowBannerAd();
        scene.Frames(1);
        EXPECT_TRUE(scene.sdk->IsBannerShowing());
        EXPECT_GT(ads.GetBannerHeightInPixels(), 0);
        EXPECT_EQ(ads.GetBannerPosition(), BannerPosition::Bottom);
    }
}

TEST(AdMobNetworkHandlerTest, AFullScreenAdHoldsGameTimeAndSoundAndARewardNeedsTheWholeAd) {
    AdsScene scene;
    MobileAdsManager& ads = scene.AddManager();
    ASSERT_TRUE(scene.RunUntil([&] { return ads.RewardAdState() == State::Loaded; }));
    auto& audio = scene.engine->GetService<engine::AudioService>();
    // Counted rather than flagged, so a callback that runs twice is noticed, and both ads in this
    // test can share the counters.
    int granted = 0, closed = 0;
    ASSERT_TRUE(ads.ShowRewardAd([&] { ++closed; }, [&](const std::string& type, double amount) {
        EXPECT_EQ(type, "coins");
        EXPECT_EQ(amount, 10);
        ++granted;
    }));
    const double before = scene.engine->Time().time;
    scene.Frames(3);
    // Exact equality is intended: held game time must not advance at all over the three frames.
    EXPECT_EQ(scene.engine->Time().time, before);
    EXPECT_TRUE(audio.IsPaused());
    ASSERT_TRUE(scene.CloseFullScreenAd());  // waits out the countdown first
    ASSERT_TRUE(scene.RunUntil([&] { return closed == 1; }));
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(audio.IsPaused());
    // Time only moves with a frame, so one has to pass after the ad closed before the clock can be
    // compared.
    scene.Frames(1);
    EXPECT_GT(scene.engine->Time().time, before);

    // Closed early (the close control is there from the start, labelled SKIP): no reward.
    ASSERT_TRUE(scene.RunUntil([&] { return ads.RewardAdState() == State::Loaded; }));
    ASSERT_TRUE(ads.ShowRewardAd([&] { ++closed; }, [&](const std::string&, double) { ++granted; }));
    // Gives the ad a frame to appear before its close control is looked up by name.
    scene.Frames(1);
    auto& input = scene.engine->GetService<engine::Input>();
    engine::SceneObject* ad = nullptr;
    for (auto& root : scene.engine->GetScene().Roots())
        if (root->Name() == "simulated-ads") ad = root->Find("test-rewarded-ad/close");
    ASSERT_NE(ad, nullptr);
    auto* rect = ad->GetComponent<engine::RectTransform>();
    // Clicks the control directly, since CloseFullScreenAd would wait for the countdown and so
    // earn the reward.
    input.InjectMouseMove(rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr));
    input.InjectMouseButton(0, true);
    // Press and release fall in different frames so that the UI sees a complete click; RunUntil
    // runs the frame for the release.
    scene.Frames(1);
    input.InjectMouseButton(0, false);
    ASSERT_TRUE(scene.RunUntil([&] { return closed == 2; }));
    // Still 1 from the first ad: the close callback ran again, the reward callback did not.
    EXPECT_EQ(granted, 1);
}

TEST(AdMobNetworkHandlerTest, TheInterstitialsCloseControlStaysClearOfANotch) {
    AdsScene scene;
    auto& screen = scene.engine->GetService<engine::Screen>();
    screen.SetSize(900, 1950);
    // Insets go left, right, bottom, top, so the safe area ends at x = 900 - 200 = 700 and y =
    // 1950 - 140 = 1810, with y growing upwards.
    screen.SetSafeAreaInsets(0, 200, 0, 140);  // rounded corners and a notch at the top right
    MobileAdsManager& ads = scene.AddManager();
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; }));
    ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));
    // The close control has no position to report until the ad has finished, so the test waits for
    // a value before reading it.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->FinishedAdCloseControl().has_value(); }));
    const engine::Vector2 close = *scene.sdk->FinishedAdCloseControl();
    const engine::PixelRect safe = screen.SafeArea();
    EXPECT_LT(close.x, safe.x + safe.width);
    EXPECT_LT(close.y, safe.y + safe.height);
    // Together with the limits above, this confines the control to x between 450 and 700 and y
    // between 975 and 1810; a control moved to the middle of the screen would fail.
    EXPECT_GT(close.x, 900 / 2);  // still in its corner
    EXPECT_GT(close.y, 1950 / 2);
    ASSERT_TRUE(scene.CloseFullScreenAd());
}

TEST(AdMobNetworkHandlerTest, TheBannerStandsOnTheSafeAreasBottomEdge) {
    MobileAdsSettings settings = AllOnAdMob();
    settings.adMobConfig.androidConfig.showBannerOnStart = true;
    AdsScene scene(settings);
    auto& screen = scene.engine->GetService<engine::Screen>();
    screen.SetSize(900, 1950);
    screen.SetSafeAreaInsets(30, 10, 80, 120);  // a home indicator below, a notch above
    MobileAdsManager& ads = scene.AddManager();
    ASSERT_TRUE(scene.RunUntil([&] { return scene.sdk->IsBannerShowing(); }));
    scene.Frames(1);
    engine::SceneObject* strip = nullptr;
    for (auto& root : scene.engine->GetScene().Roots())
        if (root->Name() == "simulated-ads") strip = root->Find("test-banner");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetComponent<engine::RectTransform>();
    const engine::UiRect local = rect->Rect();
    // The corners are converted to screen pixels because the insets and the reported banner height
    // are in pixels, while the rectangle is in its own local units.
    const engine::Vector2 bottomLeft = rect->LocalPointToScreenPoint({local.x, local.y}, nullptr);
    const engine::Vector2 topRight = rect->LocalPointToScreenPoint({local.x + local.width, local.y + local.height}, nullptr);
    // The bottom inset is 80, so the strip must start there and not at the screen's edge; half a
    // pixel is allowed for rounding.
    EXPECT_NEAR(bottomLeft.y, 80, 0.5f);
    EXPECT_NEAR(topRight.y - bottomLeft.y, ads.GetBannerHeightInPixels(), 0.5f);
    // The safe area is 860 wide and starts at 30, so its centre is 460, not the screen's 450.
    EXPECT_NEAR((bottomLeft.x + topRight.x) / 2, 30 + (900 - 30 - 10) / 2.0f, 0.5f);  // centred in the safe area
}

TEST(AdMobNetworkHandlerTest, TheSecondNetworkNeverBecomesReady) {
    MobileAdsSettings settings = AllOnAdMob();
    // Banners go to the second network and interstitials to AdMob, so one manager holds a handler
    // that works beside one that does not.
    settings.androidSettings = {"VantorAds", "AdMob", "None"};
    AdsScene scene(settings);
    // Capturing starts before the manager is added because the setup message is logged while it
    // initializes.
    testsupport::LogCapture log(engine::LogLevel::Info);
    MobileAdsManager& ads = scene.AddManager();
    scene.Frames(1);
    // A network without a setup must not keep the manager from finishing its own initialization.
    ASSERT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(log.Contains("[VantorAds] Vantor Ads has not been setup in Mobile Ads Settings"));
    ads.ShowBannerAd();
    // Looks at the last line only, so the refusal must come from this ShowBannerAd call and
    // nothing may be logged after it.
    EXPECT_EQ(log.Lines().back(), "[VantorAds] Cannot show banner, network handler has not been initialized");
    EXPECT_EQ(ads.GetBannerHeightInPixels(), 0);
    // Each network has its own handler object, unlike the first test, where one handler raises
    // both interstitial and banner events.
    EXPECT_NE(ads.InterstitialAdHandler(), ads.BannerAdHandler());
}

}  // namespace
}  // namespace Tarnwick
