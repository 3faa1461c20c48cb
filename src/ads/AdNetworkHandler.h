#pragma once
// The base of every ad network handler. One handler talks to one ad network and serves the ad
// types the ads manager selected it for. The base owns what does not depend on the network:
// the enabled and preload flags, the consent handed down by the manager, one AdState per ad
// type, the guarded public operations with their log lines, and the notifications through
// which a subclass reports what its network did (they set the state, log, and raise events).
//
// Besides loads, shows and closes, a subclass reports a full-screen show that failed to open
// (NotifyInterstitialAdFailedToShow / NotifyRewardAdFailedToShow): without it a show that
// never opens would leave the state Showing and block both full-screen types for the rest of
// the run. FailPendingShow lets the manager end a show that has not opened in time.
//
// Main thread only: subclasses hand their network's callbacks to the main thread first.

#include <string>
#include <string_view>

#include "ads/AdTypes.h"
#include "ui/IBannerAds.h"

namespace Tarnwick {

class AdNetworkHandler : public AdFormatEvents {
public:
    /// The state of one ad type.
    enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };

    AdNetworkHandler() = default;
    virtual ~AdNetworkHandler() = default;
    AdNetworkHandler(const AdNetworkHandler&) = delete;
    AdNetworkHandler& operator=(const AdNetworkHandler&) = delete;

    bool isInitialized = false;          ///< the network's SDK has been initialised
    bool bannerAdsEnabled = false;       ///< this handler serves banners
    bool interstitialAdsEnabled = false; ///< this handler serves interstitials
    bool rewardAdsEnabled = false;       ///< this handler serves reward ads
    bool preLoadBannerAds = true;        ///< load a banner at initialisation (and show it when loaded, if wanted)
    bool preLoadInterstitialAds = true;  ///< load an interstitial at initialisation and after each close
    bool preLoadRewardAds = true;        ///< load a reward ad at initialisation and after each close

private:
    /// One full-screen ad type: what its log lines call it, its switch and network steps, its
    /// state and its events. Interstitial and reward run the same guards and state machine.
    struct FullScreenAd {
        std::string_view name;   ///< "interstitial" / "reward", as mid-sentence log text writes it
        std::string_view title;  ///< "Interstitial" / "Reward", as a log line starts
        bool AdNetworkHandler::*enabled;
        void (AdNetworkHandler::*doLoad)();
        void (AdNetworkHandler::*doShow)();
        FullScreenAdEvents& events;
        AdState state = AdState::None;
    };
    AdState bannerAdState_ = AdState::None;
    FullScreenAd interstitial_{"interstitial", "Interstitial", &AdNetworkHandler::interstitialAdsEnabled,
                               &AdNetworkHandler::DoLoadInterstitialAd, &AdNetworkHandler::DoShowInterstitialAd, interstitialEvents,
                               AdState::None};
    FullScreenAd reward_{"reward", "Reward", &AdNetworkHandler::rewardAdsEnabled, &AdNetworkHandler::DoLoadRewardAd,
                         &AdNetworkHandler::DoShowRewardAd, rewardEvents, AdState::None};

public:
    /// DoInitialize unless ads were removed or the handler is initialised already.
    void Initialize();
    /// Guarded DoLoadBannerAd; true when it was called.
    bool LoadBannerAd();
    /// Guarded DoShowBannerAd.
    void ShowBannerAd();
    /// Guarded DoHideBannerAd.
    void HideBannerAd();
    /// Guarded DoLoadInterstitialAd in state None; true when it was called.
    bool LoadInterstitialAd() { return LoadFullScreenAd(interstitial_); }
    /// Shows a loaded interstitial, else says why (and loads one from None); true only when the show started.
    bool ShowInterstitialAd() { return ShowFullScreenAd(interstitial_, reward_); }
    /// As LoadInterstitialAd, for reward ads.
    bool LoadRewardAd() { return LoadFullScreenAd(reward_); }
    /// As ShowInterstitialAd, for reward ads.
    bool ShowRewardAd() { return ShowFullScreenAd(reward_, interstitial_); }
    /// Once initialised: marks ads removed for good and drops the network's ads.
    void AdsRemoved();
    /// Stores a changed consent (telling the subclass when initialised).
    void SetConsentStatus(ConsentType consent);
    /// The banner's height in screen pixels; 0 before initialisation.
    float GetBannerHeightInPixels();
    /// The configured banner position.
    BannerPosition GetBannerPosition() { return DoGetBannerPosition(); }
    /// Ends a full-screen show that has not opened (state Showing) as failed to show, with `reason`.
    void FailPendingShow(const std::string& reason);

    AdState BannerAdState() const { return bannerAdState_; }
    AdState InterstitialAdState() const { return interstitial_.state; }
    AdState RewardAdState() const { return reward_.state; }
    /// The consent the next requests are built with.
    ConsentType Consent() const { return consentStatus; }

protected:
    virtual std::string_view LogTag() const = 0;
    virtual void DoInitialize() = 0;
    virtual void DoLoadBannerAd() = 0;
    virtual void DoShowBannerAd() = 0;
    virtual void DoHideBannerAd() = 0;
    virtual void DoLoadInterstitialAd() = 0;
    virtual void DoShowInterstitialAd() = 0;
    virtual void DoLoadRewardAd() = 0;
    virtual void DoShowRewardAd() = 0;
    virtual void DoAdsRemoved() = 0;
    virtual void ConsentStatusUpdated() = 0;
    virtual float DoGetBannerHeightInPixels() = 0;
    virtual BannerPosition DoGetBannerPosition() = 0;

    void PreLoadBannerAd();
    void PreLoadInterstitialAd();
    void PreLoadRewardAd();

    void NotifyBannerAdLoading() { NotifyBanner("Banner Ad loading", bannerEvents.Loading); }
    void NotifyBannerAdLoaded() { NotifyBanner("Banner Ad loaded", bannerEvents.Loaded); }
    void NotifyBannerAdFailedToLoad(const std::string& error);
    void NotifyBannerAdShown() { NotifyBanner("Banner Ad shown", bannerEvents.Shown); }
    void NotifyBannerAdHidden() { NotifyBanner("Banner Ad hidden", bannerEvents.Hidden); }
    void NotifyInterstitialAdLoading() { NotifyLoading(interstitial_); }
    void NotifyInterstitialAdLoaded() { NotifyLoaded(interstitial_); }
    void NotifyInterstitialAdFailedToLoad(const std::string& error) { NotifyFailedToLoad(interstitial_, error); }
    void NotifyInterstitialAdShowing() { NotifyShowing(interstitial_); }
    void NotifyInterstitialAdShown() { NotifyShown(interstitial_); }
    void NotifyInterstitialAdFailedToShow(const std::string& error) { NotifyFailedToShow(interstitial_, error); }
    /// An interstitial's close always ends it.
    void NotifyInterstitialAdClosed() { NotifyClosed(interstitial_, true); }
    void NotifyRewardAdLoading() { NotifyLoading(reward_); }
    void NotifyRewardAdLoaded() { NotifyLoaded(reward_); }
    void NotifyRewardAdFailedToLoad(const std::string& error) { NotifyFailedToLoad(reward_, error); }
    void NotifyRewardAdShowing() { NotifyShowing(reward_); }
    void NotifyRewardAdShown() { NotifyShown(reward_); }
    void NotifyRewardAdFailedToShow(const std::string& error) { NotifyFailedToShow(reward_, error); }
    /// A reward ad's close ends it only from Showing or Shown.
    void NotifyRewardAdClosed() { NotifyClosed(reward_, false); }
    void NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount);

    void SetBannerAdState(AdState state) { bannerAdState_ = state; }
    /// For a network that must hold a full-screen type back (Wait: no show, no preload) and
    /// later let it go; the notifications move the states otherwise.
    void SetInterstitialAdState(AdState state) { interstitial_.state = state; }
    void SetRewardAdState(AdState state) { reward_.state = state; }

    bool adsRemoved = false;
    ConsentType consentStatus = ConsentType::Unknown;

    void Log(std::string_view message) const;
    void LogError(std::string_view message) const;

private:
    bool LoadFullScreenAd(FullScreenAd& ad);
    /// `other`: the other full-screen type, which must not be on screen.
    bool ShowFullScreenAd(FullScreenAd& ad, const FullScreenAd& other);
    void NotifyBanner(std::string_view line, AdEventList& event);
    void NotifyLoading(FullScreenAd& ad);
    void NotifyLoaded(FullScreenAd& ad);
    void NotifyFailedToLoad(FullScreenAd& ad, const std::string& error);
    void NotifyShowing(FullScreenAd& ad);
    void NotifyShown(FullScreenAd& ad);
    void NotifyFailedToShow(FullScreenAd& ad, const std::string& error);
    /// `fromAnyState`: the close ends the ad whatever its state, else only from Showing or Shown.
    void NotifyClosed(FullScreenAd& ad, bool fromAnyState);
};

/// The state's name as log lines write it ("Loading").
std::string_view ToString(AdNetworkHandler::AdState state);

}  // namespace Tarnwick
