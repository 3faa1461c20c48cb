#include "ui/Popup.h"

#include "engine/base/Log.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

Popup::Popup(const Popup& other)
    : UIMonoBehaviour(other),
      canAndroidBackClosePopup(other.canAndroidBackClosePopup),
      animDuration(other.animDuration),
      animType(other.animType),
      animCurve(other.animCurve),
      animContainer(other.animContainer) {}

void Popup::RemapReferences(const engine::CopyMap& map) { animContainer = map.Remap(animContainer); }

void Popup::Show(const std::optional<PopupData>& inData, PopupClosed closedCallback) {
    callback_ = std::move(closedCallback);
    if (isShowing_) return;
    isShowing_ = true;
    GetSceneObject().SetActive(true);
    TakePointer(true);
    StartShowAnimation();
    OnShowing(inData);
}

void Popup::StartShowAnimation() {
    UIAnimation& fadeIn = UIAnimation::Alpha(GetSceneObject(), 0, 1, animDuration);
    fadeIn.startOnFirstFrame = true;  // transparent from the very first frame
    if (animType == AnimType::Zoom) fadeIn.style = UIAnimation::Style::EaseOut;
    fadeIn.Play();
    if (animType != AnimType::Zoom) return;

    engine::RectTransform* container = animContainer.Get();
    if (!container) {
        engine::Log::Warning("PopupController", "Popup " + GetSceneObject().Name() + " has no animContainer to zoom");
        return;
    }
    for (UIAnimation* zoom : {&UIAnimation::ScaleX(*container, 0, 1, animDuration), &UIAnimation::ScaleY(*container, 0, 1, animDuration)}) {
        zoom->startOnFirstFrame = true;
        zoom->style = UIAnimation::Style::Custom;
        zoom->animationCurve = animCurve;
        zoom->Play();
    }
}

void Popup::TakePointer(bool take) {
    // The popup's own group, so that its fades use it rather than one of their own, which lets
    // taps through: a tap during the show animation is the popup's, not the page's beneath it;
    // one during the hide animation goes to the page, and the popup's buttons take no more.
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetSceneObject().AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = take;
    group->interactable = take;
}

void Popup::Hide(bool cancelled, const std::optional<PopupData>& outData) {
    if (!isShowing_) return;
    isShowing_ = false;
    TakePointer(false);
    if (callback_) callback_(cancelled, outData);

    UIAnimation& fadeOut = UIAnimation::Alpha(GetSceneObject(), 1, 0, animDuration);
    fadeOut.style = UIAnimation::Style::EaseOut;
    fadeOut.startOnFirstFrame = true;
    engine::Handle<Popup> self(this);
    fadeOut.OnAnimationFinished().Add([self](engine::SceneObject& popupObject) {
        // Shown again while fading out: the show animation took this tween over; stay visible.
        if (self && !self->isShowing_) popupObject.SetActive(false);
    });
    fadeOut.Play();
    OnHiding();
}

void Popup::HideWithAction(const std::string& action) { Hide(false, PopupData{action}); }

void Popup::OnShowing(const std::optional<PopupData>& /*inData*/) {}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(*this);
}

}  // namespace Tarnwick
