#pragma once
// What screens need of the banner ad: whether banners run, showing and hiding the banner, and its
// size and place for the layout. The ads manager implements it and registers itself as the
// current one; screens use this interface rather than the ads code, which itself opens popups.

#include "engine/base/Event.h"

namespace Tarnwick {

/// Where the banner sits on the screen.
enum class BannerPosition { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };

class IBannerAds {
public:
    virtual ~IBannerAds();

    /// Raised once ads have been initialised.
    engine::Event<> OnInitialized;
    /// Raised when the player has removed ads.
    engine::Event<> OnAdsRemoved;

    virtual bool IsInitialized() const = 0;
    virtual bool AreBannerAdsEnabled() const = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    /// Height of the banner in screen pixels, 0 when not available.
    virtual float GetBannerHeightInPixels() const = 0;
    virtual BannerPosition GetBannerPosition() const = 0;

    /// The banner provider of the running application, or nullptr when there is none (no ads
    /// manager, or it has gone).
    static IBannerAds* Current();
    /// Makes `ads` the current provider (nullptr: none). A provider that is destroyed while
    /// current clears itself.
    static void SetCurrent(IBannerAds* ads);
};

}  // namespace Tarnwick
