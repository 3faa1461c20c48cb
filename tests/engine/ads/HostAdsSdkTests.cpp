/*
 * Runs a table of ad outcomes through the SDK against a fake host and compares the events each ad
 * raises. The fake only records breaks, and the test calls their callbacks in the order a host
 * would. A reward break is requested at load and an interstitial break at show, so the two paths
 * differ until an ad is up, then share the checks on time, sound and the back key.
 */
#include "engine/ads/HostAdsSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"

namespace engine::ads {
namespace {

/// A host page that records the breaks asked for and lets the test play the host's part.
class FakeHost : public AdBreakHost {
public:
    struct Break {
        Type type;
        std::string name;
        Callbacks callbacks;
    };
    void AdConfig(bool sound) override { soundConfigured = sound; }
    void AdBreak(Type type, const std::string& name, Callbacks callbacks) override { breaks.push_back({type, name, std::move(callbacks)}); }

    // Tests hold references to elements and call through them later, which works only while no
    // further break is added, since growth may move the elements.
    std::vector<Break> breaks;
    bool soundConfigured = false;
};

// The first two put an ad up and differ in the callback and final status sent; NoAd goes straight
// to adBreakDone.
enum class HostPlays { AdWatched, AdDismissed, NoAd };

struct HostCase {
    const char* name;
    bool rewarded;
    HostPlays host;
    // Compared as a whole and in order, so a missing, extra or misplaced event fails the case.
    std::vector<std::string> expectedEvents;
};

TEST(HostAdsSdkTest, TheHostsBreaksBecomeTheSdksEventsAndCoverTheGameWhileAnAdIsUp) {
    // An interstitial reports "loaded" even when the host has no ad, because the host is first
    // asked at Show. A reward learns of it while loading, so the same answer becomes "failed to
    // load".
    const HostCase cases[] = {
        {"interstitial shown", false, HostPlays::AdWatched, {"loaded", "opening", "closed"}},
        {"interstitial the host has none for", false, HostPlays::NoAd, {"loaded", "failed to show: The host showed no ad (notReady)"}},
        {"reward watched", true, HostPlays::AdWatched, {"loaded", "opening", "rewarded double-score 1", "closed"}},
        {"reward dismissed", true, HostPlays::AdDismissed, {"loaded", "opening", "closed"}},
        {"reward the host has none for", true, HostPlays::NoAd, {"failed to load: The host has no reward ad (notReady)"}},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.SetFixedDelta(1.0f / 60);
        engine.GetService<AudioService>();  // the game's sound, to be paused under the ad
        auto hostOwned = std::make_unique<FakeHost>();
        // Taken before ownership passes to the SDK; moving the pointer leaves the object where it
        // is, so the reference stays good.
        FakeHost& host = *hostOwned;
        auto& sdk = static_cast<HostAdsSdk&>(engine.SetService<MobileAdsSdk>(std::make_unique<HostAdsSdk>(std::move(hostOwned))));
        sdk.Initialize("app");
        EXPECT_TRUE(host.soundConfigured);
        std::vector<std::string> events;
        std::shared_ptr<InterstitialAd> interstitial;
        std::shared_ptr<RewardBasedVideoAd> reward;
        // Generic because the two ad classes share these event names. It has to be called before
        // LoadAd, or load events could be missed.
        auto record = [&](auto& ad) {
            ad.OnAdLoaded.Add([&] { events.push_back("loaded"); });
            ad.OnAdFailedToLoad.Add([&](const std::string& why) { events.push_back("failed to load: " + why); });
            ad.OnAdOpening.Add([&] { events.push_back("opening"); });
            ad.OnAdFailedToShow.Add([&](const std::string& why) { events.push_back("failed to show: " + why); });
            ad.OnAdClosed.Add([&] { events.push_back("closed"); });
        };
        if (c.rewarded) {
            reward = sdk.RewardBasedVideo();
            record(*reward);
            reward->OnAdRewarded.Add([&](const std::string& type, double amount) {
                // The cast makes an amount of 1 print as "1"; std::to_string on the double would
                // give "1.000000".
                events.push_back("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
            });
            reward->LoadAd({}, "unit");
        } else {
            interstitial = sdk.CreateInterstitialAd("unit");
            record(*interstitial);
            interstitial->LoadAd({});
        }
        engine.RunFrame();
        ASSERT_EQ(host.breaks.size(), c.rewarded ? 1u : 0u) << "a reward break is asked for at the load";
        if (c.rewarded) {
            FakeHost::Break& b = host.breaks[0];
            EXPECT_EQ(b.type, AdBreakHost::Type::Reward);
            EXPECT_EQ(b.name, "double-score");
            if (c.host == HostPlays::NoAd) {
                // No frame runs before the comparison, so the failure has to be reported within
                // this call.
                b.callbacks.adBreakDone("notReady");
                EXPECT_EQ(events, c.expectedEvents);
                continue;
            }
            // The host hands over a function that shows the ad. Here it calls beforeAd, so Show
            // below is what brings the ad up.
            b.callbacks.beforeReward([&b] { b.callbacks.beforeAd(); });  // showing the offered ad
            EXPECT_TRUE(reward->IsLoaded());
            reward->Show();
        } else {
            ASSERT_TRUE(interstitial->IsLoaded());
            interstitial->Show();
            ASSERT_EQ(host.breaks.size(), 1u);
            EXPECT_EQ(host.breaks[0].type, AdBreakHost::Type::Next);
            EXPECT_EQ(host.breaks[0].name, "level-complete");
            if (c.host == HostPlays::NoAd) {
                host.breaks[0].callbacks.adBreakDone("notReady");
                engine.RunFrame();
                EXPECT_EQ(events, c.expectedEvents);
                EXPECT_EQ(engine.TimeScale(), 1) << "no ad, no cover";
                continue;
            }
            host.breaks[0].callbacks.beforeAd();
        }
        // The host's ad is up: the game stands still, silent, and its back key is the ad's.
        EXPECT_TRUE(sdk.IsAdBreakShowing());
        EXPECT_EQ(engine.TimeScale(), 0);
        EXPECT_TRUE(engine.GetService<AudioService>().IsPaused());
        engine.GetService<Input>().InjectKeyDown(Key::Escape);
        engine.RunFrame();
        EXPECT_FALSE(engine.GetService<Input>().GetKeyDown(Key::Escape)) << "the game never sees the back key";
        FakeHost::Break& b = host.breaks[0];
        // Must come before afterAd: for a watched reward, "rewarded double-score 1" is expected
        // between "opening" and "closed". A dismissed one gets no reward event.
        if (c.host == HostPlays::AdWatched && b.callbacks.adViewed) b.callbacks.adViewed();
        if (c.host == HostPlays::AdDismissed && b.callbacks.adDismissed) b.callbacks.adDismissed();
        // The checks that follow run without a frame and before adBreakDone, so afterAd itself has
        // to restore time and sound.
        b.callbacks.afterAd();
        EXPECT_EQ(engine.TimeScale(), 1);
        EXPECT_FALSE(engine.GetService<AudioService>().IsPaused());
        b.callbacks.adBreakDone(c.host == HostPlays::AdDismissed ? "dismissed" : "viewed");
        EXPECT_EQ(events, c.expectedEvents);
    }
}

}  // namespace
}  // namespace engine::ads
