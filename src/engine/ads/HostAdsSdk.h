#pragma once
// The mobile ads SDK of a browser page whose host delivers ads through its ad-break API
// (AdBreakHost): interstitials are "next" breaks, rewarded ads "reward" breaks, and consent is
// the host's business. The host has no banners: a banner view never fills. While the host's ad
// is up (beforeAd to afterAd) the game is covered: game time stands still, sound pauses and the
// back key is the ad's.
//
// An interstitial counts as loaded at once (the host decides at the break whether it has an ad;
// a break without one is a failed show). A rewarded ad is loaded when the host offers it
// (beforeReward); a reward break that ends without an offer is a failed load.

#include <memory>
#include <string>

#include "engine/ads/AdBreakHost.h"
#include "engine/ads/GameCover.h"
#include "engine/ads/MobileAdsSdk.h"

namespace engine::ads {

class HostAdsSdk : public MobileAdsSdk {
public:
    explicit HostAdsSdk(std::unique_ptr<AdBreakHost> host);
    ~HostAdsSdk() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

    /// The host's ad covers the game.
    bool IsAdBreakShowing() const;
    /// Takes the back key while the host's ad is up.
    void BeginFrame() override;

    /// Internal: what the ad objects share with the SDK.
    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

/// The break names the game gives the host, per kind of ad.
inline constexpr const char* kInterstitialBreakName = "level-complete";
inline constexpr const char* kRewardBreakName = "double-score";

}  // namespace engine::ads
