#pragma once
// The mobile ads SDK of desktop and browser builds: a simulated ad network that behaves like a
// phone's SDK and that a player can see. Loads are answered after the unit's latency from a
// thread of the network's own (fill, no fill, or an error with a message, per unit, from a
// SimulatedAdNetwork). Ads are drawn in the game's own UI above everything else: a banner strip
// of its preset's size at its position, marked as a test ad; a full-screen interstitial with a
// countdown and then a close control; a rewarded ad with a countdown that grants its reward
// only when watched to the end (closing it early forfeits the reward). While a full-screen ad
// is on screen, game time stands still and sound pauses, as they would with the app covered
// on a phone, and the ad owns the back key: ignored during the countdown, CLOSE after it.

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/MobileAdsSdk.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/base/Math.h"

namespace engine::ads {

class SimulatedAdsSdk : public MobileAdsSdk {
public:
    explicit SimulatedAdsSdk(SimulatedAdNetwork network = {});
    ~SimulatedAdsSdk() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

    /// Changes how the network answers from now on (loads in flight keep their answer).
    void SetNetwork(SimulatedAdNetwork network);
    /// The app id Initialize was given (empty before).
    const std::string& AppId() const;
    /// The request of the latest load of any ad (for checking what the game asks for).
    std::optional<AdRequest> LastRequest() const;
    /// A full-screen ad covers the game.
    bool IsFullScreenAdShowing() const;
    /// Where the close control of the full-screen ad is (screen pixels, y up), once closing no
    /// longer forfeits anything (the countdown has run out); none before, and with no ad up.
    std::optional<Vector2> FinishedAdCloseControl() const;
    /// A banner strip is on screen.
    bool IsBannerShowing() const;

    /// Keeps the drawn ads in step with the screen and runs the countdowns (real frame time).
    void BeginFrame() override;

    /// Internal: what the ad objects share with the SDK.
    struct Core;

private:
    std::shared_ptr<Core> core_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;  // made on first use
};

/// Pixel size of a banner preset on a screen `screenWidth` x `screenHeight` pixels at `dpi`.
Vector2 BannerSizeInPixels(AdSize size, float screenWidth, float screenHeight, float dpi);

}  // namespace engine::ads
