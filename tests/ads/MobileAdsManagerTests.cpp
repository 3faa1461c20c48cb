/*
 * Runs the ads manager against the simulated SDK, from the start-up decision and saved consent to
 * load retries, show callbacks and shows that go wrong. A test picks the settings and the network,
 * builds the scene, adds the manager, steps frames until a condition holds, and then checks
 * states, log lines and the save file. Settings and network have to be chosen before the scene is
 * built. Manager fields are set in the callback given to AddManager, which runs before the manager
 * wakes.
 */
#include "ads/MobileAdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestScene.h"
#include "engine/io/Files.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

using adstest::AdsScene;
using adstest::AllOnAdMob;
using Setting = MobileAdsSettings::ConsentSetting;
using State = AdNetworkHandler::AdState;

// Matches a complete line, where LogCapture's Contains also accepts a part of one.
bool Logged(const testsupport::LogCapture& log, const std::string& line) {
    for (const std::string& l : log.Lines())
        if (l == line) return true;
    return false;
}

MobileAdsSettings WithConsent(Setting setting) {
    MobileAdsSettings s = AllOnAdMob();
    s.consentSetting = setting;
    return s;
}

// One start-up situation and what must come of it. In savedConsent, 1 is read back as Personalized
// and 2 as NonPersonalized.
struct DecisionCase {
    const char* name;
    Setting setting;
    int status;             // HTTP status of the EEA answer
    const char* answer;     // its body
    int savedConsent;       // -1: no save file
    bool asked;             // the EEA check runs
    const char* location;   // the "User location: " line, when asked
    bool initialized;
    const char* consentLine;  // "" when none
};

// The rows show what decides. NotRequired starts ads at once, and a saved consent starts them
// without asking for the location. Otherwise RequireAll waits for consent, while RequireOnlyInEEA
// asks the server and goes on only if the answer is a plain boolean false. A 500 status, the text
// "false" or a body that is not JSON gives Unknown, which is treated like InEEA: ads stay off and
// the popup opens.
TEST(MobileAdsManagerTest, TheStartUpDecisionFollowsSettingLocationAndConsent) {
    const char* no = R"({"is_request_in_eea_or_unknown": false})";
    const char* yes = R"({"is_request_in_eea_or_unknown": true})";
    const DecisionCase cases[] = {
        {"not required", Setting::NotRequired, 200, yes, -1, false, "", true, ""},
        {"all, unknown", Setting::RequireAll, 200, no, -1, false, "", false, ""},
        {"all, given", Setting::RequireAll, 200, no, 1, false, "", true, "Personalized"},
        {"EEA only, outside", Setting::RequireOnlyInEEA, 200, no, -1, true, "NotInEEA", true, ""},
        {"EEA only, outside, given", Setting::RequireOnlyInEEA, 200, no, 2, false, "", true, "NonPersonalized"},
        {"EEA only, inside", Setting::RequireOnlyInEEA, 200, yes, -1, true, "InEEA", false, ""},
        {"EEA only, inside, given", Setting::RequireOnlyInEEA, 200, yes, 2, false, "", true, "NonPersonalized"},
        {"EEA only, server error", Setting::RequireOnlyInEEA, 500, no, -1, true, "Unknown", false, ""},
        {"EEA only, string false", Setting::RequireOnlyInEEA, 200, R"({"is_request_in_eea_or_unknown": "false"})", -1, true, "Unknown",
         false, ""},
        {"EEA only, not JSON", Setting::RequireOnlyInEEA, 200, "<html>oops</html>", -1, true, "Unknown", false, ""},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LocalHttpServer server({c.status, c.answer});
        AdsScene scene(WithConsent(c.setting));
        // Written after the scene exists, because the scene owns the folder, and before the
        // manager is added, so that it starts with this consent.
        if (c.savedConsent >= 0) {
            ASSERT_TRUE(engine::Files::Write(scene.folder / "save.json", R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":)" +
                                                                             std::to_string(c.savedConsent) + "}}"));
        }
        testsupport::LogCapture log(engine::LogLevel::Info);
        MobileAdsManager& ads = scene.AddManager([&](MobileAdsManager& m) { m.consentEndpoint = server.Url(""); });
        // The result is left unchecked because a row that waits for consent never becomes
        // initialized and may use up all 400 frames. The checks below decide instead.
        scene.RunUntil([&] { return ads.IsInitialized() || Logged(log, "[MobileAdsManager] Initializing ads"); }, 400);
        scene.Frames(2);
        EXPECT_EQ(ads.IsInitialized(), c.initialized);
        // When the location is not needed, no request may be sent at all; ignoring the answer
        // would not be enough.
        EXPECT_EQ(server.RequestLines().size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(server.RequestLines().front(), "GET /getconfig/pubvendors HTTP/1.1");
            EXPECT_TRUE(Logged(log, std::string("[MobileAdsManager] User location: ") + c.location));
        }
        EXPECT_EQ(Logged(log, std::string("[MobileAdsManager] Consent type is set to: ") + c.consentLine), *c.consentLine != 0);
        // After start-up either ads run or the popup has opened once, never both and never
        // neither.
        const bool waitsForConsent = !c.initialized;
        EXPECT_EQ(scene.consentPopup->shown, waitsForConsent ? 1 : 0);
        EXPECT_EQ(Logged(log, "[MobileAdsManager] Consent is required and has not been given, ads will not be initialized or requested"),
                  waitsForConsent);
    }
}

// The choice takes effect inside the call: the file is written and ads are initialized without a
// frame in between. The second half starts a new run in the same folder and must find both saved
// values again.
TEST(MobileAdsManagerTest, TheConsentChoiceIsSavedAtOnceAndStartsAds) {
    AdsScene scene(WithConsent(Setting::RequireAll));
    MobileAdsManager& ads = scene.AddManager();
    scene.Frames(2);
    // Ads must still be waiting here, otherwise the later check would not show that the choice
    // started them.
    ASSERT_FALSE(ads.IsInitialized());
    // The number passed in is not the number saved. 0 means non-personalized and is stored as 2,
    // while 1 means personalized and is stored as 1.
    ads.SetConsentStatus(0);  // as the popup's non-personalised button does
    EXPECT_EQ(engine::Files::Read(scene.folder / "save.json"), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":2}})");
    EXPECT_TRUE(ads.IsInitialized());

    // Removing ads also writes at once, and must keep the consent that is already in the file.
    ads.RemoveAds();
    EXPECT_EQ(engine::Files::Read(scene.folder / "save.json"), R"({"mobile_ads_manager":{"ads_removed":true,"consent_status":2}})");
    // This destroys the engine along with the first manager, so `ads` must not be used from here
    // on. Only the save file carries over.
    scene.Restart(WithConsent(Setting::RequireAll));
    MobileAdsManager& again = scene.AddManager();
    EXPECT_TRUE(again.AdsRemoved());
    EXPECT_EQ(again.ConsentStatus(), ConsentType::NonPersonalized);
}

// Once ads are initialized, Unknown is refused: the manager and its interstitial handler both keep
// Personalized, and one line is logged. A number other than 0 or 1 is refused too and leaves the
// consent as it was.
TEST(MobileAdsManagerTest, ConsentCannotGoBackToUnknownOnceAdsRun) {
    AdsScene scene(WithConsent(Setting::RequireAll));
    MobileAdsManager& ads = scene.AddManager();
    scene.Frames(1);
    ads.SetConsentStatus(ConsentType::Personalized);
    ASSERT_TRUE(ads.IsInitialized());
    // Started after the accepted choice, so the count of one line below covers the refusal alone.
    testsupport::LogCapture log;
    ads.SetConsentStatus(ConsentType::Unknown);
    EXPECT_EQ(ads.ConsentStatus(), ConsentType::Personalized);
    EXPECT_EQ(ads.InterstitialAdHandler()->Consent(), ConsentType::Personalized);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("cannot be set back to Unknown"), std::string::npos);

    ads.SetConsentStatus(5);
    EXPECT_EQ(ads.ConsentStatus(), ConsentType::Personalized);
    EXPECT_EQ(log.Lines().back(),
              "[MobileAdsManager] Invalid constent status: 5. Must be either 0 (non-personalized) or 1 (personalized)");
}

// The second manager finds the first, logs that and removes itself. It must not register on the
// way: both static accessors still return the first manager, and the save store still lists one
// saveable.
TEST(MobileAdsManagerTest, ASecondManagerRemovesItselfWithoutTouchingTheSaveFile) {
    AdsScene scene;
    MobileAdsManager& first = scene.AddManager();
    testsupport::LogCapture log(engine::LogLevel::Info);
    // The returned reference is not kept, as the object it refers to is about to be destroyed.
    scene.AddManager();
    scene.Frames(1);
    EXPECT_EQ(MobileAdsManager::Existing(), &first);
    EXPECT_EQ(IBannerAds::Current(), &first);
    EXPECT_TRUE(Logged(log, "[MobileAdsManager] There is already an instance of MobileAdsManager in the scene, destroying second instance now."));
    EXPECT_EQ(scene.saves->Saveables().size(), 1u);
    first.SetConsentStatus(1);  // writes the file: one section, and no conflict warning
    EXPECT_EQ(engine::Files::Read(scene.folder / "save.json"), R"({"mobile_ads_manager":{"ads_removed":false,"consent_status":1}})");
    EXPECT_FALSE(log.Contains("share the save id"));
}

// The wait doubles after each failure until the maximum holds it: 1, 2, 4, 8, and then 8 again
// where doubling would give 16 and 32. Both the waits announced in the log and those really taken
// in game time are checked.
TEST(MobileAdsManagerTest, AUnitThatNeverFillsIsRetriedAtGrowingIntervalsUpToTheCap) {
    engine::ads::SimulatedAdNetwork network = adstest::QuickNetwork();
    network.units["interstitial"].load = engine::ads::SimulatedUnit::Load::NoFill;
    network.units["interstitial"].latency = 0.05f;
    MobileAdsSettings settings = AllOnAdMob();
    // Only the middle entry, the interstitial, has a network, so the other types add no loads or
    // retries of their own.
    settings.androidSettings = {"None", "AdMob", "None"};
    AdsScene scene(settings, network);
    testsupport::LogCapture log(engine::LogLevel::Info);
    // Game time of each failure and of each load that follows one: the waits really taken.
    std::vector<double> failedAt, loadingAt;
    scene.AddManager([&](MobileAdsManager& m) {
        m.retryWaitTime = 1;
        m.maxRetryWaitTime = 8;
        m.OnInterstitialAdFailedToLoad.Add([&] { failedAt.push_back(scene.engine->Time().time); });
        // The first load follows no failure and is left out. That keeps the lists in step:
        // loadingAt[i] is the retry that answers failedAt[i].
        m.OnInterstitialAdLoading.Add([&] {
            if (!failedAt.empty()) loadingAt.push_back(scene.engine->Time().time);
        });
    });
    // The prefix searched for is 56 characters long, so substr(56) leaves just the wait, such as
    // "4 s". If the message changes, the number has to change with it.
    auto retries = [&] {
        std::vector<std::string> waits;
        for (const std::string& l : log.Lines())
            if (l.starts_with("[MobileAdsManager] Retrying the interstitial ad load in ")) waits.push_back(l.substr(56));
        return waits;
    };
    // Six waits add up to 31 s of game time, which is 620 frames of 0.05 s plus the failing loads
    // between them, well within the 4000 allowed.
    ASSERT_TRUE(scene.RunUntil([&] { return loadingAt.size() >= 6; }, 4000));
    std::vector<std::string> waits = retries();
    // Cuts the list to the six waits compared. A shorter list would be filled up with empty texts
    // and fail the comparison.
    waits.resize(6);
    EXPECT_EQ(waits, (std::vector<std::string>{"1 s", "2 s", "4 s", "8 s", "8 s", "8 s"}));
    const double expected[] = {1, 2, 4, 8, 8, 8};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(loadingAt[i] - failedAt[i], expected[i], 0.06) << "retry " << i + 1;  // one frame is 0.05 s
}

// Two failures raise the wait from 0.5 s to 1 s, then the third load fills. When loads fail again
// later, the first retry must be announced at 0.5 s and not at 2 s, which proves that a success
// resets the growth.
TEST(MobileAdsManagerTest, AfterALoadFillsTheWaitStartsAgainFromTheFirst) {
    engine::ads::SimulatedAdNetwork failing = adstest::QuickNetwork();
    failing.units["interstitial"].load = engine::ads::SimulatedUnit::Load::Error;
    failing.units["interstitial"].errorMessage = "Internal error";
    failing.units["interstitial"].fillAfter = 2;  // recovers after two failures
    MobileAdsSettings settings = AllOnAdMob();
    settings.androidSettings = {"None", "AdMob", "None"};
    AdsScene scene(settings, failing);
    testsupport::LogCapture log(engine::LogLevel::Info);
    MobileAdsManager& ads = scene.AddManager([](MobileAdsManager& m) { m.retryWaitTime = 0.5f; });
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; }, 4000));
    EXPECT_TRUE(log.Contains("[AdMob] Interstitial Ad failed to load, error: Internal error"));
    EXPECT_TRUE(log.Contains("[MobileAdsManager] Retrying the interstitial ad load in 1 s"));

    // The scene took its own copy of the network, so this change has no effect until SetNetwork
    // passes it on.
    failing.units["interstitial"].fillAfter = -1;  // and now fails for good
    scene.sdk->SetNetwork(failing);
    // A second capture, so that a "Retrying" line from the first half cannot end the wait below
    // too early.
    testsupport::LogCapture next(engine::LogLevel::Info);
    ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));
    ASSERT_TRUE(scene.CloseFullScreenAd());  // the preload after the close fails
    ASSERT_TRUE(scene.RunUntil([&] { return next.Contains("Retrying"); }));
    EXPECT_TRUE(next.Contains("[MobileAdsManager] Retrying the interstitial ad load in 0.5 s"));
}

// A callback belongs to the one show that accepted it. The two refused calls must neither run
// theirs nor replace the accepted one, and a later show without a callback must not run the old
// one again. That leaves shown at 1 and refused at 0.
TEST(MobileAdsManagerTest, ARefusedShowKeepsNoCallbackAndAShownOneRunsItOnce) {
    AdsScene scene;
    MobileAdsManager& ads = scene.AddManager();
    ASSERT_TRUE(scene.RunUntil([&] { return ads.IsInitialized(); }));
    // The first refusal below needs a load that is still on its way.
    ASSERT_EQ(ads.InterstitialAdState(), State::Loading);
    int refused = 0, shown = 0;
    EXPECT_FALSE(ads.ShowInterstitialAd([&] { ++refused; }));  // still loading
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; }));
    EXPECT_TRUE(ads.ShowInterstitialAd([&] { ++shown; }));
    EXPECT_FALSE(ads.ShowInterstitialAd([&] { ++refused; }));  // already showing: must not take over
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Shown; }));
    ASSERT_TRUE(scene.CloseFullScreenAd());
    ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() != State::Shown; }));
    // Waits for the ad preloaded after the close. The result needs no check, since the show that
    // follows fails unless an ad is loaded.
    scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded; });
    ASSERT_TRUE(ads.ShowInterstitialAd(nullptr));  // a later ad, shown without a callback
    ASSERT_TRUE(scene.CloseFullScreenAd());
    // A new load begins only after the close was handled, so a callback run a second time would
    // have been counted by then.
    scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loading || ads.InterstitialAdState() == State::Loaded; });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(refused, 0);
}

// A way for an accepted show to go wrong, applied to the interstitial unit only.
struct FailedShowCase {
    const char* name;
    engine::ads::SimulatedUnit::Show show;
};

// The show call returns true in both rows, because the trouble comes after it was accepted. Either
// the SDK reports a failure, or nothing arrives and showOpenTimeout ends the show. The outcome
// must be the same: the callback runs, the failure event is raised once and the state leaves
// Showing.
TEST(MobileAdsManagerTest, AShowThatFailsOrNeverOpensEndsAndFreesBothFullScreenTypes) {
    const FailedShowCase cases[] = {{"fails", engine::ads::SimulatedUnit::Show::Fail},
                                    {"never opens", engine::ads::SimulatedUnit::Show::NeverOpen}};
    for (const FailedShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ads::SimulatedAdNetwork network = adstest::QuickNetwork();
        network.units["interstitial"].show = c.show;
        AdsScene scene(AllOnAdMob(), network);
        MobileAdsManager& ads = scene.AddManager([](MobileAdsManager& m) { m.showOpenTimeout = 1; });
        // The reward ad has to be loaded as well, because showing it at the end is the proof that
        // the screen is free again.
        ASSERT_TRUE(scene.RunUntil([&] { return ads.InterstitialAdState() == State::Loaded && ads.RewardAdState() == State::Loaded; }));
        int finished = 0, failedEvents = 0;
        ads.OnInterstitialAdFailedToShow.Add([&] { ++failedEvents; });
        testsupport::LogCapture log;
        ASSERT_TRUE(ads.ShowInterstitialAd([&] { ++finished; }));
        // The callback runs for a failed show too, so a caller waiting for the ad to finish can
        // carry on.
        ASSERT_TRUE(scene.RunUntil([&] { return finished > 0; }, 400));
        EXPECT_EQ(failedEvents, 1);
        EXPECT_TRUE(log.Contains("[AdMob] Interstitial Ad failed to show"));
        // Not compared with None, as the next load may already have started.
        EXPECT_NE(ads.InterstitialAdState(), State::Showing);
        EXPECT_TRUE(ads.ShowRewardAd(nullptr, nullptr));  // the reward ad is not blocked by a stuck interstitial
    }
}

}  // namespace
}  // namespace Tarnwick
