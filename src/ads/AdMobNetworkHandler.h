#pragma once
// The ad network handler of AdMob, over the engine's mobile ads SDK (engine::ads). Its
// banner, interstitial and reward ads follow the base's state machines; the SDK's callbacks
// may arrive on any thread, so each one only hands its work (with the event's data) to the
// main-thread dispatcher, which runs it at the next frame.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetworkHandler.h"
#include "ads/MobileAdsSettings.h"
#include "core/InvokeOnMainThread.h"
#include "engine/ads/MobileAdsSdk.h"

namespace Tarnwick {

class AdMobNetworkHandler : public AdNetworkHandler {
public:
    AdMobNetworkHandler() = default;
    /// Drops the SDK objects and unsubscribes, so no callback reaches a handler that is gone.
    ~AdMobNetworkHandler() override;

protected:
    std::string_view LogTag() const override { return "AdMob"; }
    void DoInitialize() override;
    void DoLoadBannerAd() override;
    void DoShowBannerAd() override;
    void DoHideBannerAd() override;
    void DoLoadInterstitialAd() override;
    void DoShowInterstitialAd() override;
    void DoLoadRewardAd() override;
    void DoShowRewardAd() override;
    void DoAdsRemoved() override;
    void ConsentStatusUpdated() override {}  // the next request built carries the new consent
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override;

private:
    const MobileAdsSettings::AdMobConfig::Config& Config() const;
    const std::string& AppId() const { return Config().appId; }
    const std::string& BannerAdUnitId() const { return Config().bannerUnitId; }
    const std::string& InterstitialAdUnitId() const { return Config().interstitialUnitId; }
    const std::string& RewardAdUnitId() const { return Config().rewardUnitId; }

    void CreateBannerAd();
    void SetRewardAdEvents();
    void RemoveRewardAdEvents();
    engine::ads::AdSize GetBannerAdSize() const;
    engine::ads::AdRequest CreateAdRequestBuilder() const;
    engine::ads::AdPosition GetAdMobBannerPosition();
    /// Made on the main thread: an SDK callback (any thread) that touches nothing of this
    /// handler but hands `work`, with the event's data, to the main thread, where it runs only
    /// while the handler lives.
    template <class... Args, class Work>
    std::function<void(Args...)> Relay(Work work) {
        std::weak_ptr<int> alive = lifetime_;
        AdMobNetworkHandler* self = this;
        return [alive, self, work](Args... args) {
            InvokeOnMainThread::Action([alive, self, work, args...](const std::any&) {
                if (!alive.expired()) work(*self, args...);
            });
        };
    }

    void BannerAdLoaded();
    void BannerAdFailedToLoad(const std::string& message);
    void InterstitialAdLoaded();
    void InterstitialAdFailedToLoad(const std::string& message);
    void InterstitialAdOpening();
    void InterstitialAdFailedToShow(const std::string& message);
    void InterstitialAdClosed();
    void RewardAdLoaded();
    void RewardAdFailedToLoad(const std::string& message);
    void RewardAdOpening();
    void RewardAdFailedToShow(const std::string& message);
    void RewardAdClosed();
    void RewardAdRewarded(const std::string& type, double amount);

    engine::ads::MobileAdsSdk* sdk_ = nullptr;
    std::shared_ptr<engine::ads::BannerView> bannerView;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardBasedVideoAd> rewardBasedVideo;
    bool showBannerAd = false;  ///< the banner is wanted on screen
    float bannerHeight = 0;     ///< measured banner height in pixels; 0: not measured yet
    std::vector<std::uint64_t> rewardSubscriptions_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);  // queued work checks it is still there
};

}  // namespace Tarnwick
