/*
 * Puts one set of guards and log lines in front of the network-specific hooks. A public operation
 * checks removal, initialisation and the type's enabled flag, and for full-screen ads the state,
 * before it calls the matching Do method. The answer comes back later through the Notify methods,
 * which log, move the state and raise the event, in that order. The guards read the state but do
 * not write it, so they hold only if the subclass reports each step.
 */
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
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "None";
}

namespace {
// The network's error text comes from outside: one printable line of bounded length, as every
// outside text in the log.
constexpr std::size_t kMaxLoggedError = 200;

// An empty error leaves the fixed text alone; with "no fill" the line ends in ", error: no fill".
std::string FailureLine(std::string_view fixed, const std::string& error) {
    std::string line(fixed);
    if (!error.empty()) line += ", error: " + engine::PrintableText(error, kMaxLoggedError);
    return line;
}
}  // namespace

void AdNetworkHandler::Log(std::string_view message) const { Logger::Log(LogTag(), message); }
void AdNetworkHandler::LogError(std::string_view message) const { Logger::LogError(LogTag(), message); }

void AdNetworkHandler::Initialize() {
    // The flag is only read here, so a further call reaches DoInitialize again until something has
    // set isInitialized.
    if (adsRemoved || isInitialized) return;
    DoInitialize();
}

// The banner's state is not consulted, so repeated calls each reach DoLoadBannerAd; a caller that
// wants a single load checks BannerAdState() first.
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
    // Logged ahead of the next two guards, so a refused request leaves both this line and the
    // reason in the log.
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

// Serves both full-screen types through the member pointers in `ad`. The state stays None until
// the subclass calls NotifyLoading, and a second call before that passes the guard as well.
bool AdNetworkHandler::LoadFullScreenAd(FullScreenAd& ad) {
    if (adsRemoved) return false;
    const std::string name(ad.name);
    if (!isInitialized) {
        LogError("Cannot pre-load " + name + " ad, network handler has not been initialized");
        return false;
    }
    // Reads the flag that `enabled` points to on this handler: interstitialAdsEnabled for
    // interstitial_, rewardAdsEnabled for reward_.
    if (!(this->*ad.enabled)) {
        LogError("Cannot pre-load " + name + " ad, " + name + " ads have not been selected for this ad network");
        return false;
    }
    if (ad.state != AdState::None) {
        Log(std::string(ad.title) + " ad will not be pre-loaded because the AdState is not None, AdState: " +
            std::string(ToString(ad.state)));
        return false;
    }
    (this->*ad.doLoad)();
    return true;
}

bool AdNetworkHandler::ShowFullScreenAd(FullScreenAd& ad, const FullScreenAd& other) {
    if (adsRemoved) return false;
    const std::string name(ad.name), title(ad.title);
    Log("Showing " + name + " ad");
    if (!isInitialized) {
        LogError("Cannot show " + name + " ad, network handler has not been initialized");
        return false;
    }
    if (!(this->*ad.enabled)) {
        LogError("Cannot show " + name + " ad, " + name + " ads have not been selected for this ad network");
        return false;
    }
    // Only one full-screen ad may be up at a time. A Loading or Loaded state of the other type
    // does not block this one.
    if (other.state == AdState::Showing || other.state == AdState::Shown) {
        Log(title + " ad will not show because the " + std::string(other.name) + " ad is showing");
        return false;
    }
    switch (ad.state) {
        // Nothing is queued: the load started here only prepares a later request, so the caller
        // has to ask again. The preload flags play no part.
        case AdState::None:
            Log(title + " ad will not show because there is no loaded " + name + " ad to show, loading one now");
            (this->*ad.doLoad)();
            return false;
        case AdState::Loading:
            Log(title + " ad will not show because there is no loaded " + name + " ad to show, the " + name +
                " ad is currently being loaded");
            return false;
        // The state is still Loaded when the hook is entered; NotifyShowing and NotifyShown move
        // it on.
        case AdState::Loaded: (this->*ad.doShow)(); return true;
        case AdState::Showing: Log(title + " ad is about to show"); return false;
        case AdState::Shown: Log(title + " ad is already showing"); return false;
        case AdState::Wait: Log(title + " ad will not show because the AdState is set to Wait"); return false;
    }
    return false;
}

void AdNetworkHandler::AdsRemoved() {
    if (!isInitialized) return;
    // Set before the hook, so load and show notifications raised while the network drops its ads
    // are silent. A failed show, a close and a granted reward are still reported.
    adsRemoved = true;
    DoAdsRemoved();
}

void AdNetworkHandler::SetConsentStatus(ConsentType consent) {
    // An unchanged value stops here, so ConsentStatusUpdated runs only for a real change. Before
    // initialisation the value is just stored, ready for DoInitialize to read through Consent().
    if (consent == consentStatus) return;
    consentStatus = consent;
    if (isInitialized) ConsentStatusUpdated();
}

float AdNetworkHandler::GetBannerHeightInPixels() { return isInitialized ? DoGetBannerHeightInPixels() : 0; }

// An ad that has reached Shown is left alone. The notification resets the state to None, so a
// second call finds nothing to fail.
void AdNetworkHandler::FailPendingShow(const std::string& reason) {
    for (FullScreenAd* ad : {&interstitial_, &reward_})
        if (ad->state == AdState::Showing) NotifyFailedToShow(*ad, reason);
}

void AdNetworkHandler::PreLoadBannerAd() {
    // Goes through the public operation, so its guards and log lines apply to preloads too.
    if (preLoadBannerAds) LoadBannerAd();
}
void AdNetworkHandler::PreLoadInterstitialAd() {
    if (preLoadInterstitialAds) LoadInterstitialAd();
}
void AdNetworkHandler::PreLoadRewardAd() {
    if (preLoadRewardAds) LoadRewardAd();
}

// Banner notifications leave bannerAdState_ alone; the subclass moves it with SetBannerAdState.
void AdNetworkHandler::NotifyBanner(std::string_view line, AdEventList& event) {
    if (adsRemoved) return;
    Log(line);
    event.Invoke();
}
void AdNetworkHandler::NotifyBannerAdFailedToLoad(const std::string& error) {
    if (adsRemoved) return;
    LogError(FailureLine("Banner Ad failed to load", error));
    bannerEvents.FailedToLoad.Invoke();
}

void AdNetworkHandler::NotifyLoading(FullScreenAd& ad) {
    if (adsRemoved) return;
    Log(std::string(ad.title) + " Ad loading");
    // The state changes before the event is raised, here and in the notifications below, so a
    // listener that reads it sees the new value.
    ad.state = AdState::Loading;
    ad.events.Loading.Invoke();
}
void AdNetworkHandler::NotifyLoaded(FullScreenAd& ad) {
    if (adsRemoved) return;
    Log(std::string(ad.title) + " Ad loaded");
    ad.state = AdState::Loaded;
    ad.events.Loaded.Invoke();
}
void AdNetworkHandler::NotifyFailedToLoad(FullScreenAd& ad, const std::string& error) {
    if (adsRemoved) return;
    LogError(FailureLine(std::string(ad.title) + " Ad failed to load", error));
    // Back to None, the one state from which LoadFullScreenAd starts another load.
    ad.state = AdState::None;
    ad.events.FailedToLoad.Invoke();
}
void AdNetworkHandler::NotifyShowing(FullScreenAd& ad) {
    if (adsRemoved) return;
    Log(std::string(ad.title) + " Ad showing");
    ad.state = AdState::Showing;
    ad.events.Showing.Invoke();
}
void AdNetworkHandler::NotifyShown(FullScreenAd& ad) {
    if (adsRemoved) return;
    Log(std::string(ad.title) + " Ad shown");
    ad.state = AdState::Shown;
    ad.events.Shown.Invoke();
}
void AdNetworkHandler::NotifyFailedToShow(FullScreenAd& ad, const std::string& error) {
    // Not silenced by removal: whoever waits for the ad to end must hear that it did.
    LogError(FailureLine(std::string(ad.title) + " Ad failed to show", error));
    // Reset before the event, so a listener may ask for a new load at once.
    ad.state = AdState::None;
    ad.events.FailedToShow.Invoke();
}
void AdNetworkHandler::NotifyClosed(FullScreenAd& ad, bool fromAnyState) {
    Log(std::string(ad.title) + " Ad closed");
    // With `fromAnyState` false, a reward ad already Loaded again when the close arrives stays
    // Loaded; from Shown it goes to None. The Closed event is raised in both cases.
    if (fromAnyState || ad.state == AdState::Showing || ad.state == AdState::Shown) ad.state = AdState::None;
    ad.events.Closed.Invoke();
}
// Not silenced by removal, so a reward earned in an ad already on screen is still delivered. The
// text form serves the log only; listeners get the number itself.
void AdNetworkHandler::NotifyRewardAdGranted(const std::string& rewardId, double rewardAmount) {
    std::ostringstream amount;
    amount << rewardAmount;  // general decimal form: 10, 2.5
    Log("Reward Ad reward granted, rewardId: " + rewardId + ", rewardAmount: " + amount.str());
    OnRewardAdGranted.Invoke(rewardId, rewardAmount);
}

}  // namespace Tarnwick
