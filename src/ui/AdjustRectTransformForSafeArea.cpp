/*
 * Insets a UI rectangle from the screen's top and bottom edges by the safe area plus, if asked,
 * the banner. Start adjusts once and subscribes to the current banner provider, whose events run
 * the same calculation again. OnDestroy ends those subscriptions, since the callbacks hold a raw
 * pointer to this component.
 */
#include "ui/AdjustRectTransformForSafeArea.h"

#include "core/Utilities.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/IBannerAds.h"

namespace Tarnwick {

// The subscription ids stay 0, so destroying the copy cannot remove the original's subscriptions.
AdjustRectTransformForSafeArea::AdjustRectTransformForSafeArea(const AdjustRectTransformForSafeArea& other)
    : ComponentOf(other), adjustForBannerAd(other.adjustForBannerAd) {}

void AdjustRectTransformForSafeArea::AdjustScreen() {
    engine::RectTransform* rect = RectT();
    engine::Canvas* canvas = Utilities::GetCanvas(GetSceneObject());
    float scale = canvas ? canvas->ScaleFactor() : 0;
    // Both offsets are divided by the scale below; the negated test also rejects NaN.
    if (!rect || !(scale > 0)) {
        engine::Log::Warning("ScreenController", "Cannot keep " + GetSceneObject().Name() +
                             " inside the safe area: " + (!rect ? "it has no RectTransform" : !canvas ? "it is on no Canvas" : "its Canvas has a scale of 0"));
        return;
    }
    const engine::Screen& screen = engine::Engine::Instance().GetService<engine::Screen>();
    const engine::EdgeInsets insets = screen.SafeAreaInsets();
    float top = insets.top;
    float bottom = insets.bottom;
    IBannerAds* ads = IBannerAds::Current();
    if (adjustForBannerAd && ads && ads->AreBannerAdsEnabled()) {
        float h = ads->GetBannerHeightInPixels();
        switch (ads->GetBannerPosition()) {
            case BannerPosition::Top:
            case BannerPosition::TopLeft:
            case BannerPosition::TopRight: top += h; break;
            case BannerPosition::Bottom:
            case BannerPosition::BottomLeft:
            case BannerPosition::BottomRight: bottom += h; break;
        }
    }
    // Pixels become canvas units: a top inset of 90 plus a top banner of 150 at scale 3 gives -80.
    // Offsets are replaced, not added to, so repeated calls do not accumulate.
    rect->SetOffsetMax({rect->OffsetMax().x, -top / scale});
    rect->SetOffsetMin({rect->OffsetMin().x, bottom / scale});
}

void AdjustRectTransformForSafeArea::Start() {
    AdjustScreen();
    IBannerAds* ads = IBannerAds::Current();
    if (!ads) return;
    // Stored before subscribing because the initialisation callback reaches the provider through
    // it.
    ads_ = ads;
    if (!ads->IsInitialized()) {
        initializedId_ = ads->OnInitialized.Add([this] {
            ads_->OnInitialized.Remove(initializedId_);
            initializedId_ = 0;
            AdjustScreen();
        });
    }
    removedId_ = ads->OnAdsRemoved.Add([this] { AdjustScreen(); });
}

void AdjustRectTransformForSafeArea::OnDestroy() {
    if (IBannerAds* ads = StillCurrent(ads_)) {
        if (initializedId_) ads->OnInitialized.Remove(initializedId_);
        if (removedId_) ads->OnAdsRemoved.Remove(removedId_);
    }
    initializedId_ = removedId_ = 0;
    ads_ = nullptr;
}

IBannerAds* AdjustRectTransformForSafeArea::StillCurrent(IBannerAds* ads) {
    // Only compares addresses, so a pointer to a destroyed provider is never dereferenced here.
    return ads && ads == IBannerAds::Current() ? ads : nullptr;
}

}  // namespace Tarnwick
