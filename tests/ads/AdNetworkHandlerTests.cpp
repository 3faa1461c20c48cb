/*
 * These tests drive the ad handler's base class through a subclass whose network steps merely
 * write their names into a list. A test brings an ad type into a chosen state by playing the
 * network's reports, then asks for a show or a load, or plays one more report. It judges the
 * outcome by the return value, the resulting state, the recorded steps and the exact log lines.
 * Log capture begins after the setup, so lines written while reaching the starting state don't
 * count. Table rows each get a new engine and handler, so no state passes from one row to the
 * next.
 */
#include "ads/AdNetworkHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

using State = AdNetworkHandler::AdState;

// A network whose steps only record that they ran; the test plays the network's reports.
class ScriptedHandler : public AdNetworkHandler {
public:
    // The network steps asked for, in call order. Playing a report adds nothing by itself, so a
    // test can expect this to be empty right after Drive.
    std::vector<std::string> steps;

    using AdNetworkHandler::NotifyInterstitialAdClosed;
    using AdNetworkHandler::NotifyInterstitialAdFailedToLoad;
    using AdNetworkHandler::NotifyInterstitialAdLoaded;
    using AdNetworkHandler::NotifyInterstitialAdLoading;
    using AdNetworkHandler::NotifyInterstitialAdShowing;
    using AdNetworkHandler::NotifyInterstitialAdShown;
    using AdNetworkHandler::NotifyRewardAdClosed;
    using AdNetworkHandler::NotifyRewardAdLoaded;
    using AdNetworkHandler::NotifyRewardAdLoading;
    using AdNetworkHandler::NotifyRewardAdShowing;
    using AdNetworkHandler::NotifyRewardAdShown;
    using AdNetworkHandler::SetInterstitialAdState;
    using AdNetworkHandler::SetRewardAdState;

    /// Brings the interstitial (or reward ad) into `state` the way a network's reports would.
    void Drive(bool reward, State state) {
        // Expects a type still in None, since it does not reset anything. The later states are
        // reached through the earlier ones: Showing, for example, plays loading, loaded and
        // showing, and stops there.
        if (state == State::None) return;
        // Wait lies outside the load and show sequence, so it is set directly instead of being
        // reached by a report.
        if (state == State::Wait) return reward ? SetRewardAdState(State::Wait) : SetInterstitialAdState(State::Wait);
        reward ? NotifyRewardAdLoading() : NotifyInterstitialAdLoading();
        if (state == State::Loading) return;
        reward ? NotifyRewardAdLoaded() : NotifyInterstitialAdLoaded();
        if (state == State::Loaded) return;
        reward ? NotifyRewardAdShowing() : NotifyInterstitialAdShowing();
        if (state == State::Showing) return;
        reward ? NotifyRewardAdShown() : NotifyInterstitialAdShown();
    }

protected:
    // Appears in the expected log lines as the prefix "[Net] ".
    std::string_view LogTag() const override { return "Net"; }
    // Initialisation counts as done at once, so a test can go on right after Initialize without
    // waiting for a network.
    void DoInitialize() override { isInitialized = true; }
    void DoLoadBannerAd() override { steps.push_back("load banner"); }
    void DoShowBannerAd() override { steps.push_back("show banner"); }
    void DoHideBannerAd() override { steps.push_back("hide banner"); }
    void DoLoadInterstitialAd() override { steps.push_back("load interstitial"); }
    void DoShowInterstitialAd() override { steps.push_back("show interstitial"); }
    void DoLoadRewardAd() override { steps.push_back("load reward"); }
    void DoShowRewardAd() override { steps.push_back("show reward"); }
    void DoAdsRemoved() override { steps.push_back("ads removed"); }
    void ConsentStatusUpdated() override { steps.push_back("consent " + std::string(ToString(consentStatus))); }
    float DoGetBannerHeightInPixels() override { return 50; }
    BannerPosition DoGetBannerPosition() override { return BannerPosition::Top; }
};

// One starting state of one ad type, with what a show request must return, log and ask of the
// network.
struct ShowCase {
    bool reward;
    State state;
    bool shown;
    const char* line;  // the line after "Showing ... ad"
    const char* step;  // the network step taken, or ""
};

// Both ad types are tried in all six states, and just Loaded leads to a show. From None the
// request is refused but starts a load, so the next request may succeed; the other four states
// refuse without a network step.
TEST(AdNetworkHandlerTest, ShowingFollowsTheStateOfItsType) {
    const ShowCase cases[] = {
        {false, State::None, false, "Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now",
         "load interstitial"},
        {false, State::Loading, false,
         "Interstitial ad will not show because there is no loaded interstitial ad to show, the interstitial ad is currently being loaded", ""},
        {false, State::Loaded, true, "", "show interstitial"},
        {false, State::Showing, false, "Interstitial ad is about to show", ""},
        {false, State::Shown, false, "Interstitial ad is already showing", ""},
        {false, State::Wait, false, "Interstitial ad will not show because the AdState is set to Wait", ""},
        {true, State::None, false, "Reward ad will not show because there is no loaded reward ad to show, loading one now", "load reward"},
        {true, State::Loading, false,
         "Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being loaded", ""},
        {true, State::Loaded, true, "", "show reward"},
        {true, State::Showing, false, "Reward ad is about to show", ""},
        {true, State::Shown, false, "Reward ad is already showing", ""},
        {true, State::Wait, false, "Reward ad will not show because the AdState is set to Wait", ""},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(std::string(c.reward ? "reward " : "interstitial ") + std::string(ToString(c.state)));
        // Declared before the handler, so it is destroyed after it and outlives it in each row.
        engine::Engine engine;
        ScriptedHandler handler;
        handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
        handler.Initialize();
        handler.Drive(c.reward, c.state);
        testsupport::LogCapture log(engine::LogLevel::Info);
        EXPECT_EQ(c.reward ? handler.ShowRewardAd() : handler.ShowInterstitialAd(), c.shown);
        // This line is logged whatever the state, ahead of any reason for refusing.
        std::vector<std::string> expected{c.reward ? "[Net] Showing reward ad" : "[Net] Showing interstitial ad"};
        // An empty text starts with the terminating zero, which reads as false, so a successful
        // show expects the first line alone.
        if (*c.line) expected.push_back(std::string("[Net] ") + c.line);
        EXPECT_EQ(log.Lines(), expected);
        // The whole list is compared, so an extra step fails the row just as a missing one does.
        EXPECT_EQ(handler.steps, *c.step ? std::vector<std::string>{c.step} : std::vector<std::string>{});
    }
}

// One reason to refuse an interstitial; the remaining fields are set so that the other guards
// would let it pass.
struct GuardCase {
    const char* name;
    bool initialized, enabled, removed;
    bool otherOnScreen;  // the other full-screen type is Shown
    const char* line;    // expected last line ("" for none at all)
};

// The interstitial is driven to Loaded in each row, the state that would otherwise allow a show,
// so the refusal has to come from the guard. Once ads are removed the request is dropped in
// silence, without even the "Showing" line.
TEST(AdNetworkHandlerTest, GuardsRefuseInOrderBeforeTheState) {
    const GuardCase cases[] = {
        {"removed", true, true, true, false, ""},
        {"not initialised", false, true, false, false, "[Net] Cannot show interstitial ad, network handler has not been initialized"},
        {"not selected", true, false, false, false,
         "[Net] Cannot show interstitial ad, interstitial ads have not been selected for this ad network"},
        {"reward on screen", true, true, false, true, "[Net] Interstitial ad will not show because the reward ad is showing"},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        ScriptedHandler handler;
        handler.interstitialAdsEnabled = c.enabled;
        handler.rewardAdsEnabled = true;
        if (c.initialized) handler.Initialize();
        handler.Drive(false, State::Loaded);
        if (c.otherOnScreen) handler.Drive(true, State::Shown);
        // Comes after the driving and before the capture, so the ad is loaded by then and the
        // removal's own log lines are left out.
        if (c.removed) handler.AdsRemoved();
        testsupport::LogCapture log(engine::LogLevel::Info);
        EXPECT_FALSE(handler.ShowInterstitialAd());
        // The last line alone is compared, because a guard may refuse after other lines have been
        // logged.
        if (*c.line)
            EXPECT_EQ(log.Lines().back(), c.line);
        else
            EXPECT_TRUE(log.Lines().empty());
        // Searched for the one forbidden step instead of expecting an empty list, since removing
        // the ads may record a step of its own.
        EXPECT_TRUE(std::find(handler.steps.begin(), handler.steps.end(), "show interstitial") == handler.steps.end());
    }
}

// A report played in state `from` must leave the type in state `to`.
struct ReportCase {
    const char* report;
    State from;
    State to;
};

// The two types differ on a close: an interstitial goes from Loading to None, while a reward ad
// stays in Loading or Loaded and falls back to None just from Showing or Shown. A reward ad being
// loaded or held ready thus survives a close report.
TEST(AdNetworkHandlerTest, ReportsMoveTheStatesAlongTheirMachine) {
    // Operation x state for what the network reports; the reward ad's close only ends a show.
    const ReportCase interstitial[] = {
        {"failed", State::Loading, State::None}, {"failed", State::Loaded, State::None},
        {"closed", State::Loading, State::None}, {"closed", State::Shown, State::None},
    };
    for (const ReportCase& c : interstitial) {
        SCOPED_TRACE(std::string(c.report) + " from " + std::string(ToString(c.from)));
        engine::Engine engine;
        ScriptedHandler handler;
        handler.interstitialAdsEnabled = true;
        handler.Initialize();
        handler.Drive(false, c.from);
        // Any report name other than "failed" plays a close, so a new kind of row needs its own
        // branch here.
        std::string(c.report) == "failed" ? handler.NotifyInterstitialAdFailedToLoad("") : handler.NotifyInterstitialAdClosed();
        EXPECT_EQ(handler.InterstitialAdState(), c.to);
    }
    const ReportCase reward[] = {
        {"closed", State::Loading, State::Loading}, {"closed", State::Loaded, State::Loaded},
        {"closed", State::Showing, State::None}, {"closed", State::Shown, State::None},
    };
    for (const ReportCase& c : reward) {
        SCOPED_TRACE(std::string("reward closed from ") + std::string(ToString(c.from)));
        engine::Engine engine;
        ScriptedHandler handler;
        handler.rewardAdsEnabled = true;
        handler.Initialize();
        handler.Drive(true, c.from);
        handler.NotifyRewardAdClosed();
        EXPECT_EQ(handler.RewardAdState(), c.to);
    }
}

// A preload is refused in the five states other than None, for both types, and the log names the
// state that stood in the way. After a close the interstitial can be loaded again from each of
// them.
TEST(AdNetworkHandlerTest, PreloadingOnlyFromNone) {
    const State held[] = {State::Loading, State::Loaded, State::Showing, State::Shown, State::Wait};
    for (State state : held) {
        SCOPED_TRACE(std::string(ToString(state)));
        engine::Engine engine;
        ScriptedHandler handler;
        handler.interstitialAdsEnabled = handler.rewardAdsEnabled = true;
        handler.Initialize();
        handler.Drive(false, state);
        handler.Drive(true, state);
        testsupport::LogCapture log(engine::LogLevel::Info);
        EXPECT_FALSE(handler.LoadInterstitialAd());
        EXPECT_FALSE(handler.LoadRewardAd());
        const std::string name(ToString(state));
        // The order matters: the interstitial was asked first, so its refusal is the first line.
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                                   "[Net] Interstitial ad will not be pre-loaded because the AdState is not None, AdState: " + name,
                                   "[Net] Reward ad will not be pre-loaded because the AdState is not None, AdState: " + name}));
        EXPECT_TRUE(handler.steps.empty());
        handler.NotifyInterstitialAdClosed();  // a close frees the type (for Wait: as a network letting go would)
        EXPECT_TRUE(handler.LoadInterstitialAd());
        // The reward ad was neither closed nor asked again, so the interstitial's load is the sole
        // step.
        EXPECT_EQ(handler.steps, std::vector<std::string>{"load interstitial"});
    }
}

// Covers a show that was announced but never reported as open. Ending it returns the type to None,
// raises the failure event once and logs the given reason; a second call finds no show in Showing
// and raises nothing.
TEST(AdNetworkHandlerTest, AShowThatNeverOpensCanBeEndedAsFailed) {
    engine::Engine engine;
    ScriptedHandler handler;
    handler.interstitialAdsEnabled = true;
    handler.Initialize();
    handler.Drive(false, State::Showing);
    int failed = 0;
    handler.OnInterstitialAdFailedToShow.Add([&] { ++failed; });
    testsupport::LogCapture log;
    handler.FailPendingShow("it did not open");
    EXPECT_EQ(handler.InterstitialAdState(), State::None);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Net] Interstitial Ad failed to show, error: it did not open"});
    handler.FailPendingShow("again");  // nothing pending any more
    EXPECT_EQ(failed, 1);
}

// A network's error text is outside text: escapes and a flood of it stay out of the log.
TEST(AdNetworkHandlerTest, ANetworkErrorReachesTheLogPrintableAndCapped) {
    engine::Engine engine;
    ScriptedHandler handler;
    handler.interstitialAdsEnabled = true;
    handler.Initialize();
    handler.Drive(false, State::Loading);
    testsupport::LogCapture log;
    // The text mixes an escape sequence and a line break with 3 << 20, that is 3,145,728, filler
    // characters, so one report tests both the filtering and the cap.
    handler.NotifyInterstitialAdFailedToLoad("no fill\x1b[2J\r\n" + std::string(3 << 20, 'x'));
    // An assertion that ends the test, because the next statement reads the first line and needs
    // it to exist.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // Just the escape character is dropped; the printable "[2J" after it stays. The failure
    // message shows 80 characters, so a line that escaped the cap would not flood the test output.
    EXPECT_TRUE(line.starts_with("[Net] Interstitial Ad failed to load, error: no fill[2J")) << line.substr(0, 80);
    // The limit covers the whole line. The tag and the fixed wording take 45 characters, which
    // leaves at most 255 for the network's text.
    EXPECT_LE(line.size(), 300u);
    EXPECT_EQ(line.find_first_of("\x1b\r\n"), std::string::npos);
}

}  // namespace
}  // namespace Tarnwick
