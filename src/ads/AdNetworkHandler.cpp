#include "ads/AdNetworkHandler.h"

#include <sstream>

#include "core/Logger.h"
#include "engine/base/PrintableText.h"

namespace Tarnwick {

std::string_view ToString(AdNetworkHandler::AdState state) {
    switch (state) {
        case AdNetworkHandler::AdState::None: return "None";
        case AdNetworkHandler::AdState::Loading: return "Loading";
        case AdNetworkHandler::AdState::Loaded: return "Loaded";
        case AdNetworkHandler::AdState::Showing: return "Showing";
        case AdNetworkHandler::AdState::Shown: return "Shown";
        case AdNetworkHandler::AdState::Wait: return "Wait";
    }
    return "None";
}

namespace {
// The network's error text comes from outside: one printable line of bounded length, as every
// outside text in the log.
constexpr std::size_t kMaxLoggedError = 200;

std::string FailureLine(std::string_view fixed, const std::string& error) {
    std::string line(fixed);
    if (!error.empty()) line += ", error: " + engine::PrintableText(error, kMaxLoggedError);
    return line;
}
}  // namespace

void AdNetworkHandler::Log(std::string_view message) const { Logger::Log(LogTag(), message); }
void AdNetworkHandler::LogError(std::string_view message) const { Logger::LogError(LogTag(), message); }

void AdNetworkHandler::Initialize() {
    if (adsRemoved || isInitialized) return;
    DoInitialize();
}

bool AdNetworkHandler::LoadBannerAd() {
    if (adsRemoved) return false;
    if (!isInitialized) {
        LogError("Cannot show banner, network handler has not been initialized");
        return false;
    }
    if (!bannerAdsEnabled) {
        LogError("Cannot show banner, banner ads have not been selected for this ad network");
        return false;
    }
    DoLoadBannerAd();
    return true;
}

void AdNetworkHandler::ShowBannerAd() {
    if (adsRemoved) return;
    Log("Showing banner ad");
    if (!isInitialized) return LogError("Cannot show banner, network handler has not been initialized");
    if (!bannerAdsEnabled) return LogError("Cannot show banner, banner ads have not been selected for this ad network");
    DoShowBannerAd();
}

void AdNetworkHandler::HideBannerAd() {
    if (adsRemoved) return;
    Log("Hiding banner ad");
    if (!isInitialized) return LogError("Cannot show/hide banner, network handler has not been initialized");
    if (!bannerAdsEnabled) return LogError("Cannot show/hide banner, banner ads have not been selected for this ad network");
    DoHideBannerAd();
}

bool AdNetworkHandler::LoadInterstitialAd() {
    if (adsRemoved) return false;
    if (!isInitialized) {
        LogError("Cannot pre-load interstitial ad, network handler has not been initialized");
        return false;
    }
    if (!interstitialAdsEnabled) {
        LogError("Cannot pre-load interstitial ad, interstitial ads have not been selected for this ad network");
        return false;
    }
    if (interstitialAdState_ != AdState::None) {
        Log(std::string("Interstitial ad will not be pre-loaded because the AdState is not None, AdState: ") +
            std::string(ToString(interstitialAdState_)));
        return false;
    }
    DoLoadInterstitialAd();
    return true;
}

bool AdNetworkHandler::LoadRewardAd() {
    if (adsRemoved) return false;
    if (!isInitialized) {
        LogError("Cannot pre-load reward ad, network handler has not been initialized");
        return false;
    }
    if (!rewardAdsEnabled) {
        LogError("Cannot pre-load reward ad, reward ads have not been selected for this ad network");
        return false;
    }
    if (rewardAdState_ != AdState::None) {
        Log(std::string("Reward ad will not be pre-loaded because the AdState is not None, AdState: ") +
            std::string(ToString(rewardAdState_)));
        return false;
    }
    DoLoadRewardAd();
    return true;
}

bool AdNetworkHandler::ShowInterstitialAd() {
    if (adsRemoved) return false;
    Log("Showing interstitial ad");
    if (!isInitialized) {
        LogError("Cannot show interstitial ad, network handler has not been initialized");
        return false;
    }
    if (!interstitialAdsEnabled) {
        LogError("Cannot show interstitial ad, interstitial ads have not been selected for this ad network");
        return false;
    }
    if (rewardAdState_ == AdState::Showing || rewardAdState_ == AdState::Shown) {
        Log("Interstitial ad will not show because the reward ad is showing");
        return false;
    }
    switch (interstitialAdState_) {
        case AdState::None:
            Log("Interstitial ad will not show because there is no loaded interstitial ad to show, loading one now");
            DoLoadInterstitialAd();
            return false;
        case AdState::Loading:
            Log("Interstitial ad will not show because there is no loaded interstitial ad to show, the interstitial ad is currently being loaded");
            return false;
        case AdState::Loaded: DoShowInterstitialAd(); return true;
        case AdState::Showing: Log("Interstitial ad is about to show"); return false;
        case AdState::Shown: Log("Interstitial ad is already showing"); return false;
        case AdState::Wait: Log("Interstitial ad will not show because the AdState is set to Wait"); return false;
    }
    return false;
}

bool AdNetworkHandler::ShowRewardAd() {
    if (adsRemoved) return false;
    Log("Showing reward ad");
    if (!isInitialized) {
        LogError("Cannot show reward ad, network handler has not been initialized");
        return false;
    }
    if (!rewardAdsEnabled) {
        LogError("Cannot show reward ad, reward ads have not been selected for this ad network");
        return false;
    }
    if (interstitialAdState_ == AdState::Showing || interstitialAdState_ == AdState::Shown) {
        Log("Reward ad will not show because the interstitial ad is showing");
        return false;
    }
    switch (rewardAdState_) {
        case AdState::None:
            Log("Reward ad will not show because there is no loaded reward ad to show, loading one now");
            DoLoadRewardAd();
            return false;
        case AdState::Loading:
            Log("Reward ad will not show because there is no loaded reward ad to show, the reward ad is currently being loaded");
            return false;
        case AdState::Loaded: DoShowRewardAd(); return true;
        case AdState::Showing: Log("Reward ad is about to show"); return false;
        case AdState::Shown: Log("Reward ad is already showing"); return false;
        case AdState::Wait: Log("Reward ad will not show because the AdState is set to Wait"); return false;
    }
    return false;
}

void AdNetworkHandler::AdsRemoved() {
    if (!isInitialized) return;
    adsRemoved = true;
    DoAdsRemoved();
}

void AdNetworkHandler::SetConsentStatus(ConsentType consent) {
    if (consent == consentStatus) return;
    consentStatus = consent;
    if (isInitialized) ConsentStatusUpdated();
}

float AdNetworkHandler::GetBannerHeightInPixels() { return isInitialized ? DoGetBannerHeightInPixels() : 0; }

void AdNetworkHandler::FailPendingShow(const std::string& reason) {
    if (interstitialAdState_ == AdState::Showing) NotifyInterstitialAdFailedToShow(reason);
    if (rewardAdState_ == AdState::Showing) NotifyRewardAdFailedToShow(reason);
}

void AdNetworkHandler::PreLoadBannerAd() {
    if (preLoadBannerAds) LoadBannerAd();
}
void AdNetworkHandler::PreLoadInterstitialAd() {
    if (preLoadInterstitialAds) LoadInterstitialAd();
}
void AdNetworkHandler::PreLoadRewardAd() {
    if (preLoadRewardAds) LoadRewardAd();
}

void AdNetworkHandler::NotifyBannerAdLoading() {
    if (adsRemoved) return;
    Log("Banner Ad loading");
    OnBannerAdLoading.Invoke();
}
void AdNetworkHandler::NotifyBannerAdLoaded() {
    if (adsRemoved) return;
    Log("Banner Ad loaded");
    OnBannerAdLoaded.Invoke();
}
void AdNetworkHandler::NotifyBannerAdFailedToLoad(const std::string& error) {
    if (adsRemoved) return;
    LogError(FailureLine("Banner Ad failed to load", error));
    OnBannerAdFailedToLoad.Invoke();
}
void AdNetworkHandler::NotifyBannerAdShown() {
    if (adsRemoved) return;
    Log("Banner Ad shown");
    OnBannerAdShown.Invoke();
}
void AdNetworkHandler::NotifyBannerAdHidden() {
    if (adsRemoved) return;
    Log("Banner Ad hidden");
    OnBannerAdHidden.Invoke();
}

void AdNetworkHandler::NotifyInterstitialAdLoading() {
    if (adsRemoved) return;
    Log("Interstitial Ad loading");
    interstitialAdState_ = AdState::Loading;
    OnInterstitialAdLoading.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdLoaded() {
    if (adsRemoved) return;
    Log("Interstitial Ad loaded");
    interstitialAdState_ = AdState::Loaded;
    OnInterstitialAdLoaded.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdFailedToLoad(const std::string& error) {
    if (adsRemoved) return;
    LogError(FailureLine("Interstitial Ad failed to load", error));
    interstitialAdState_ = AdState::None;
    OnInterstitialAdFailedToLoad.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdShowing() {
    if (adsRemoved) return;
    Log("Interstitial Ad showing");
    interstitialAdState_ = AdState::Showing;
    OnInterstitialAdShowing.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdShown() {
    if (adsRemoved) return;
    Log("Interstitial Ad shown");
    interstitialAdState_ = AdState::Shown;
    OnInterstitialAdShown.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdFailedToShow(const std::string& error) {
    // Not silenced by removal: whoever waits for the ad to end must hear that it did.
    LogError(FailureLine("Interstitial Ad failed to show", error));
    interstitialAdState_ = AdState::None;
    OnInterstitialAdFailedToShow.Invoke();
}
void AdNetworkHandler::NotifyInterstitialAdClosed() {
    Log("Interstitial Ad closed");
    interstitialAdState_ = AdState::None;
    OnInterstitialAdClosed.Invoke();
}

void AdNetworkHandler::NotifyRewardAdLoading() {
    if (adsRemoved) return;
    Log("Reward Ad loading");
    rewardAdState_ = AdState::Loading;
    OnRewardAdLoading.Invoke();
}
void AdNetworkHandler::NotifyRewardAdLoaded() {
    if (adsRemoved) return;
    Log("Reward Ad loaded");
    rewardAdState_ = AdState::Loaded;
    OnRewardAdLoaded.Invoke();
}
void AdNetworkHandler::NotifyRewardAdFailedToLoad(const std::string& error) {
    if (adsRemoved) return;
    LogError(FailureLine("Reward Ad failed to load", error));
    rewardAdState_ = AdState::None;
    OnRewardAdFailedToLoad.Invoke();
}
void AdNetworkHandler::NotifyRewardAdShowing() {
    if (adsRemoved) return;
    Log("Reward Ad showing");
    rewardAdState_ = AdState::Showing;
    OnRewardAdShowing.Invoke();
}
void AdNetworkHandler::NotifyRewardAdShown() {
    if (adsRemoved) return;
    Log("Reward Ad shown");
    rewardAdState_ = AdState::Shown;
    OnRewardAdShown.Invoke();
}
void AdNetworkHandler::NotifyRewardAdFailedToShow(const std::string& error) {
    LogError(FailureLine("Reward Ad failed to show", error));
    rewardAdState_ = AdState::None;
    OnRewardAdFailedToShow.Invoke();
}
void AdNetworkHandler::NotifyRewardAdClosed() {
    Log("Reward Ad closed");
    if (rewardAdState_ == AdState::Showing || rewardAdState_ == AdState::Shown) rewardAdState_ = AdState::None;
    OnRewardAdClosed.Invoke();
}
void AdNetworkHandler::NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount) {
    std::ostringstream amount;
    amount << rewardAmount;  // general decimal form: 10, 2.5
    Log("Reward Ad reward granted, rewardId: " + rewardId + ", rewardAmount: " + amount.str());
    OnRewardAdGranted.Invoke(rewardId, rewardAmount);
}

}  // namespace Tarnwick
