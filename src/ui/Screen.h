#pragma once
// One full-screen page of the user interface. Every page is in the scene from the start; the
// ScreenManager shows one at a time. A page comes and goes with a fade or a horizontal swipe
// (which way it swipes depends on forward or back navigation), keeps inside the safe area, and
// decides whether the banner ad shows while it is up.

#include <optional>
#include <string>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Event.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

class Screen : public engine::ComponentOf<Screen, AdjustRectTransformForSafeArea> {
public:
    /// Editor-wired callbacks raised on every transition of one kind.
    using OnTransitionEvent = engine::Event<>;

    /// How a page is brought in or taken away.
    struct TransitionInfo {
        /// The animation (stored as a 32-bit integer).
        enum class Type : int { Fade = 0, Swipe = 1 };

        bool animate = false;                                    ///< false: visibility switches at once
        Type animationType = Type::Fade;                         ///< fade or horizontal swipe
        float animationDuration = 0;                             ///< seconds
        UIAnimation::Style animationStyle = UIAnimation::Style::Linear;  ///< easing
        std::optional<engine::AnimationCurve> animationCurve;    ///< easing of Style::Custom
        OnTransitionEvent onTransition;                          ///< raised on every such transition

        TransitionInfo() = default;
        /// Copies the settings; the copy has no callbacks (they belong to the original's wiring).
        TransitionInfo(const TransitionInfo& other);
        TransitionInfo& operator=(const TransitionInfo& other);
    };

    Screen() = default;
    /// A template copy keeps the editor settings and starts with no banner subscription.
    Screen(const Screen& other);

    // Editor settings.
    std::string id;                  ///< page id
    TransitionInfo showTransition;   ///< how the page is brought in
    TransitionInfo hideTransition;   ///< how the page disappears

    /// The page id.
    const std::string& Id() const { return id; }

    /// Called once by the ScreenManager before the page is first hidden; empty here.
    virtual void Initialize() {}
    /// Brings the page in (`back`: as back navigation; `immediate`: no animation time), then
    /// applies the banner rule, now or once ads have initialised.
    virtual void Show(bool back, bool immediate);
    /// Takes the page away; a banner rule still waiting for ads to initialise is dropped.
    virtual void Hide(bool back, bool immediate);

    /// Leaves the banner provider's notifications.
    void OnDestroy() override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    void Transition(TransitionInfo& info, bool back, bool immediate, bool show);
    /// Alpha, interactable and blocking pointer input, all at once.
    void SetVisible(bool visible);
    /// Shows the banner when this page wants it, else hides it (only while banners run).
    void ApplyBannerRule();
    void DropBannerSubscription();

    IBannerAds* bannerAds_ = nullptr;  // provider of the waiting banner subscription
    engine::SubscriptionId bannerInitializedId_ = 0;
};

}  // namespace Tarnwick
