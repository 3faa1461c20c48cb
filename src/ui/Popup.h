#pragma once
// Base of every popup: a dialog panel over the current screen that opens with a fade or a zoom,
// fills itself from input data (OnShowing) and reports its closing to the caller's callback.
// Popups live in the scene from the start, inactive, and are opened through the PopupManager.

#include <optional>
#include <string>

#include "engine/base/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "ui/PopupClosed.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {

class Popup : public UIMonoBehaviour {
public:
    /// Show animation.
    enum class AnimType : int { Fade = 0, Zoom = 1 };

    // Editor settings.
    bool canAndroidBackClosePopup = true;  ///< whether the back key may close this popup
    // Anim Settings
    float animDuration = 0.25f;                                           ///< show and hide animations, seconds
    AnimType animType = AnimType::Fade;                                   ///< show animation
    engine::AnimationCurve animCurve = engine::AnimationCurve::Overshoot();  ///< easing of the zoom
    engine::Handle<engine::RectTransform> animContainer;                 ///< the panel the zoom scales

    /// Whether the back key may close this popup.
    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    /// True from Show until Hide.
    bool IsShowing() const { return isShowing_; }

    /// Shows with no input and no callback.
    void Show() { Show(std::nullopt, nullptr); }
    /// Stores `closedCallback` (even when already showing), then, unless already showing,
    /// activates the popup, starts the show animation and calls OnShowing(inData).
    void Show(const std::optional<PopupData>& inData, PopupClosed closedCallback);
    /// Hides with no output.
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    /// Calls the stored callback, fades out (then deactivates) and leaves the manager's stack.
    /// Does nothing when not showing.
    void Hide(bool cancelled, const std::optional<PopupData>& outData);
    /// Hide, not cancelled, with the one-element output {action} (which choice closed it).
    void HideWithAction(const std::string& action);

    /// Called once by the manager when it is created; empty here.
    virtual void Initialize() {}
    /// Fills the popup from its input; overrides call the base first. Empty here.
    virtual void OnShowing(const std::optional<PopupData>& inData);
    /// Starts to hide: removes the popup from the manager's stack. Overrides must call it.
    virtual void OnHiding();

    void RemapReferences(const engine::CopyMap& map) override;

protected:
    Popup() = default;
    /// A template copy keeps the editor settings; it starts hidden with no callback.
    Popup(const Popup& other);

private:
    void StartShowAnimation();
    void TakePointer(bool take);

    bool isShowing_ = false;
    PopupClosed callback_;  // the closing callback of the current showing
};

}  // namespace Tarnwick
