#pragma once
// The mobile ads SDK of a phone, by the roles the game uses: initialisation with an app id,
// banner views, a reusable interstitial, the one rewarded-video object, and ad requests with
// test devices, extras and the child-directed tag. A backend implements it (the simulated
// network on desktop and in the browser, a phone's SDK there) and is installed as the engine
// service MobileAdsSdk.
//
// Calls are made on the main thread. Callbacks (the SdkEvents) may arrive on any thread, as a
// phone SDK's do: a subscriber hands its work to the main thread itself. Ad objects are shared
// with the SDK, so a callback in flight never outlives the object it is raised on.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SdkEvent.h"
#include "engine/scene/Service.h"

namespace engine::ads {

/// Banner size presets.
enum class AdSize { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner };
/// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

/// What a load asks for.
struct AdRequest {
    std::vector<std::string> testDevices;       ///< device ids that get test ads, in the order added
    std::map<std::string, std::string> extras;  ///< network extras ("npa" = "1": non-personalised)
    bool childDirected = false;                 ///< tagged for child-directed treatment
};

/// Builds an AdRequest.
class AdRequestBuilder {
public:
    AdRequestBuilder& AddTestDevice(std::string deviceId);
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    AdRequestBuilder& TagForChildDirectedTreatment(bool childDirected);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

/// A banner view: made hidden-or-shown by the SDK at its position, loaded with a request.
class BannerView {
public:
    virtual ~BannerView() = default;
    SdkEvent<> OnAdLoaded;                        ///< a load filled
    SdkEvent<const std::string&> OnAdFailedToLoad;  ///< a load failed; the network's message

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Removes the banner from the screen for good; no callback follows.
    virtual void Destroy() = 0;
    /// The banner's height in screen pixels, known before it has loaded.
    virtual float GetHeightInPixels() const = 0;
};

/// A full-screen interstitial, loaded again after every show.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;  ///< the network's message
    SdkEvent<> OnAdOpening;                         ///< the ad covers the screen
    SdkEvent<const std::string&> OnAdFailedToShow;  ///< a show that never opened; why
    SdkEvent<> OnAdClosed;                          ///< the user dismissed it

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// Drops the ad; no callback follows.
    virtual void Destroy() = 0;
};

/// The SDK's one rewarded-video object.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<const std::string&> OnAdFailedToShow;
    SdkEvent<const std::string&, double> OnAdRewarded;  ///< watched to the end: reward type, amount
    SdkEvent<> OnAdClosed;

    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

/// The SDK itself (an engine service).
class MobileAdsSdk : public Service {
public:
    /// Starts the SDK for the app `appId`; before any other call.
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    /// The SDK's one rewarded-video object (shared with the SDK, which raises its events).
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

/// The installed SDK, or nullptr when the engine has none (ads then cannot run).
MobileAdsSdk* InstalledSdk();

}  // namespace engine::ads
