#pragma once
// The handler of the second network id, "VantorAds": its SDK is not part of this game, so the
// handler never becomes ready. It says so when initialised, and the base then refuses every
// load, show and hide routed to it.

#include "ads/AdNetworkHandler.h"
#include "ads/MobileAdsSettings.h"

namespace Tarnwick {

class VantorAdsNetworkHandler : public AdNetworkHandler {
protected:
    std::string_view LogTag() const override { return "VantorAds"; }
    void DoInitialize() override;
    void DoLoadBannerAd() override {}
    void DoShowBannerAd() override {}
    void DoHideBannerAd() override {}
    void DoLoadInterstitialAd() override {}
    void DoShowInterstitialAd() override {}
    void DoLoadRewardAd() override {}
    void DoShowRewardAd() override {}
    void DoAdsRemoved() override {}
    void ConsentStatusUpdated() override {}
    /// A banner 50 density-independent pixels high.
    float DoGetBannerHeightInPixels() override;
    BannerPosition DoGetBannerPosition() override { return MobileAdsSettings::Instance().VantorAds().bannerPosition; }
};

}  // namespace Tarnwick
