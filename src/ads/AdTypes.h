#pragma once
// The advertising enumerations and callback types shared by the ads manager and the network
// handlers.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace Tarnwick {

/// The user's consent to ad personalisation; stored as its number in the save file.
enum class ConsentType { Unknown = 0, Personalized = 1, NonPersonalized = 2 };
/// Whether the user is in the European Economic Area, as the EEA check found.
enum class UserLocation { Unknown = 0, InEEA = 1, NotInEEA = 2 };

/// A callback without arguments (an ad closed).
using AdEvent = std::function<void()>;
/// A callback for a granted reward: its type and amount.
using RewardAdGrantedEvent = std::function<void(const std::string& rewardId, double rewardAmount)>;

/// The multicast form of AdEvent, as the manager and the handlers raise it.
using AdEventList = engine::Event<>;
/// The multicast form of RewardAdGrantedEvent.
using RewardAdGrantedEventList = engine::Event<const std::string&, double>;

/// The events of a banner, as a handler and the manager raise them.
struct BannerAdEvents {
    AdEventList Loading, Loaded, FailedToLoad, Shown, Hidden;
};
/// The events of one full-screen ad type (interstitial or reward).
struct FullScreenAdEvents {
    AdEventList Loading, Loaded, FailedToLoad, Showing, Shown, FailedToShow, Closed;
};

/// The events of the three ad formats, one record each, under the names callers subscribe to
/// (OnInterstitialAdLoaded is interstitialEvents.Loaded). A copy starts without subscribers.
struct AdFormatEvents {
    AdFormatEvents() = default;
    AdFormatEvents(const AdFormatEvents&) : AdFormatEvents() {}
    AdFormatEvents& operator=(const AdFormatEvents&) = delete;

    BannerAdEvents bannerEvents;
    FullScreenAdEvents interstitialEvents, rewardEvents;

    AdEventList &OnBannerAdLoading = bannerEvents.Loading, &OnBannerAdLoaded = bannerEvents.Loaded,
                &OnBannerAdFailedToLoad = bannerEvents.FailedToLoad, &OnBannerAdShown = bannerEvents.Shown,
                &OnBannerAdHidden = bannerEvents.Hidden;
    AdEventList &OnInterstitialAdLoading = interstitialEvents.Loading, &OnInterstitialAdLoaded = interstitialEvents.Loaded,
                &OnInterstitialAdFailedToLoad = interstitialEvents.FailedToLoad, &OnInterstitialAdShowing = interstitialEvents.Showing,
                &OnInterstitialAdShown = interstitialEvents.Shown, &OnInterstitialAdFailedToShow = interstitialEvents.FailedToShow,
                &OnInterstitialAdClosed = interstitialEvents.Closed;
    AdEventList &OnRewardAdLoading = rewardEvents.Loading, &OnRewardAdLoaded = rewardEvents.Loaded,
                &OnRewardAdFailedToLoad = rewardEvents.FailedToLoad, &OnRewardAdShowing = rewardEvents.Showing,
                &OnRewardAdShown = rewardEvents.Shown, &OnRewardAdFailedToShow = rewardEvents.FailedToShow,
                &OnRewardAdClosed = rewardEvents.Closed;
    RewardAdGrantedEventList OnRewardAdGranted;
};

/// The value's name as log lines write it ("NonPersonalized").
std::string_view ToString(ConsentType consent);
/// The value's name as log lines write it ("InEEA").
std::string_view ToString(UserLocation location);

}  // namespace Tarnwick
