#pragma once
// Keeps a UI rectangle clear of the screen's notches and rounded corners (the safe area's top
// and bottom insets), and, when asked, of the banner ad as well. Re-adjusts when ads finish
// initialising and when the player removes ads.

#include "engine/base/Event.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {

class IBannerAds;

class AdjustRectTransformForSafeArea : public engine::ComponentOf<AdjustRectTransformForSafeArea, UIMonoBehaviour> {
public:
    AdjustRectTransformForSafeArea() = default;
    /// A template copy keeps the setting and has no subscriptions of its own yet.
    AdjustRectTransformForSafeArea(const AdjustRectTransformForSafeArea& other);

    /// Also leave room for the banner ad (for a Screen: and show the banner while it is shown).
    bool adjustForBannerAd = false;

    /// Sets the rectangle's top offset to the top inset and its bottom offset to the bottom
    /// inset (banner height added on the banner's side), in canvas units. Skipped with a warning
    /// when the object has no rectangle, no canvas above it, or a canvas scale of 0.
    void AdjustScreen();

    /// Adjusts, then follows the banner provider's initialisation and ad removal.
    void Start() override;
    /// Leaves the banner provider's notifications (the provider outlives scenes).
    void OnDestroy() override;

protected:
    /// `ads` when it is still the current banner provider, else nullptr: a provider that went
    /// away cleared itself as the current one, so a remembered pointer is safe only then.
    static IBannerAds* StillCurrent(IBannerAds* ads);

private:
    IBannerAds* ads_ = nullptr;  // provider the subscriptions below belong to
    engine::SubscriptionId initializedId_ = 0;
    engine::SubscriptionId removedId_ = 0;
};

}  // namespace Tarnwick
