/*
 * Brings a page in or out by driving its canvas group and, when the transition animates, a fade or
 * swipe tween. Show and Hide both go through Transition, which sets visibility, starts the tween
 * and raises the callbacks. Show then applies the banner rule, or leaves one subscription behind
 * when the ads are not initialised yet; Hide and OnDestroy take that subscription back.
 */
#include "ui/Screen.h"

#include "engine/io/StateWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/IBannerAds.h"

namespace Tarnwick {

Screen::TransitionInfo::TransitionInfo(const TransitionInfo& other)
    : animate(other.animate),
      animationType(other.animationType),
      animationDuration(other.animationDuration),
      animationStyle(other.animationStyle),
      animationCurve(other.animationCurve) {}

// onTransition is left out, so the assigned-to object keeps the callbacks it already had.
Screen::TransitionInfo& Screen::TransitionInfo::operator=(const TransitionInfo& other) {
    animate = other.animate;
    animationType = other.animationType;
    animationDuration = other.animationDuration;
    animationStyle = other.animationStyle;
    animationCurve = other.animationCurve;
    return *this;
}

Screen::Screen(const Screen& other)
    : ComponentOf(other), id(other.id), showTransition(other.showTransition), hideTransition(other.hideTransition) {}

void Screen::Show(bool back, bool immediate) {
    Transition(showTransition, back, immediate, true);
    IBannerAds* ads = IBannerAds::Current();
    if (!ads) return;
    if (ads->IsInitialized()) {
        ApplyBannerRule();
        return;
    }
    DropBannerSubscription();  // shown twice before ads came up: one rule is enough
    bannerAds_ = ads;
    // The callback captures this, which is why Hide and OnDestroy must both drop it; otherwise a
    // hidden page could still set the banner, or a destroyed one be called.
    bannerInitializedId_ = ads->OnInitialized.Add([this] {
        DropBannerSubscription();
        ApplyBannerRule();
    });
}

void Screen::Hide(bool back, bool immediate) {
    Transition(hideTransition, back, immediate, false);
    DropBannerSubscription();
}

void Screen::OnDestroy() {
    DropBannerSubscription();
    AdjustRectTransformForSafeArea::OnDestroy();
}

void Screen::DropBannerSubscription() {
    // An id of 0 stands for no subscription, so calling this repeatedly, or with none waiting,
    // changes nothing.
    if (IBannerAds* ads = StillCurrent(bannerAds_); ads && bannerInitializedId_) ads->OnInitialized.Remove(bannerInitializedId_);
    bannerAds_ = nullptr;
    bannerInitializedId_ = 0;
}

void Screen::ApplyBannerRule() {
    IBannerAds* ads = IBannerAds::Current();
    if (!ads || !ads->AreBannerAdsEnabled()) return;
    if (adjustForBannerAd)
        ads->ShowBannerAd();
    else
        ads->HideBannerAd();
}

void Screen::SetVisible(bool visible) {
    engine::CanvasGroup& group = CG();
    group.alpha = visible ? 1.0f : 0.0f;
    group.interactable = visible;
    group.blocksRaycasts = visible;
}

void Screen::Transition(TransitionInfo& info, bool back, bool immediate, bool show) {
    if (!info.animate) {
        SetVisible(show);
        info.onTransition.Invoke();
        return;
    }
    SetVisible(true);
    // A page on its way out is still seen but takes no more taps: they belong to the page coming in.
    if (!show) {
        CG().interactable = false;
        CG().blocksRaycasts = false;
    }
    float duration = immediate ? 0.0f : info.animationDuration;
    UIAnimation* tween = nullptr;
    if (info.animationType == TransitionInfo::Type::Swipe) {
        engine::RectTransform* rect = RectT();
        if (rect) {
            // With a width of 1080, a forward show runs from 1080 to 0 and a forward hide from 0
            // to -1080; going back, they run from -1080 to 0 and from 0 to 1080.
            float w = rect->Width();
            // Forward: in from the right, out to the left; back navigation mirrors it.
            float from = show ? (back ? -w : w) : 0.0f;
            float to = show ? 0.0f : (back ? w : -w);
            tween = &UIAnimation::PositionX(*rect, from, to, duration);
        }
    } else {
        tween = &UIAnimation::Alpha(GetSceneObject(), show ? 0.0f : 1.0f, show ? 1.0f : 0.0f, duration);
    }
    if (tween) {
        tween->style = info.animationStyle;
        tween->animationCurve = info.animationCurve;
        tween->startOnFirstFrame = true;
        // Replaced, not added to: a hide that is overtaken by a show must not blank the page.
        tween->OnAnimationFinished().Clear();
        if (!show) {
            // The page may be gone when the tween ends, so the callback holds a handle and does
            // nothing if it no longer resolves.
            engine::Handle<Screen> self(this);
            tween->OnAnimationFinished().Add([self](engine::SceneObject&) {
                if (Screen* page = self.Get()) page->SetVisible(false);
            });
        }
        tween->Play();
    }
    // An immediate hide blanks the page here rather than waiting for the tween's finish callback.
    if (immediate && !show) SetVisible(false);
    // Raised right after the start, so listeners may run while the animation is still in progress.
    info.onTransition.Invoke();
}

void Screen::DescribeState(engine::StateWriter& out) const {
    out.Field("id", id);
    out.Field("adjustForBannerAd", adjustForBannerAd);
}

}  // namespace Tarnwick
