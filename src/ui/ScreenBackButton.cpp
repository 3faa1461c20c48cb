/*
 * Fades the back button in when navigation leaves the home screen and out when it returns there.
 * Start hides the button and subscribes to the manager's screen switches, OnSwitchingScreens picks
 * the fade for each switch, and OnDestroy ends the subscription.
 */
#include "ui/ScreenBackButton.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

void ScreenBackButton::Start() {
    if (engine::Button* button = GetComponent<engine::Button>())
        button->OnClick().Add([] {
            if (ScreenManager* manager = ScreenManager::Instance()) manager->Back();
        });
    else
        engine::Log::Error("ScreenBackButton", "There is no Button component on " + GetSceneObject().Name());
    CG().alpha = 0;
    SetClickable(false);
    if (ScreenManager* manager = ScreenManager::Instance()) {
        // Remembered so that OnDestroy unsubscribes from this same manager, or skips that when it
        // has gone already.
        manager_ = engine::Handle<ScreenManager>(manager);
        // The listener captures this directly, so it must be removed before the component goes.
        switchingId_ = manager->OnSwitchingScreens.Add([this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
    }
}

void ScreenBackButton::OnDestroy() {
    if (ScreenManager* manager = manager_.Get()) manager->OnSwitchingScreens.Remove(switchingId_);
    manager_ = {};
}

void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
    const std::string& home = manager_->HomeScreenId();
    float fromAlpha = 0, toAlpha = 0;
    if (to == home) {
        fromAlpha = 1;
        SetClickable(false);  // at once: a tap during the fade-out must not go back from home
    } else if (from == home) {
        toAlpha = 1;
        SetClickable(true);
    } else {
        // A switch between two screens other than home leaves the button as it is.
        return;
    }
    UIAnimation& fade = UIAnimation::Alpha(GetSceneObject(), fromAlpha, toAlpha, fadeDuration);
    fade.style = UIAnimation::Style::EaseOut;
    fade.startOnFirstFrame = true;
    fade.Play();
}

void ScreenBackButton::SetClickable(bool clickable) {
    engine::CanvasGroup& group = CG();
    // Both flags change together, so a hidden button neither reacts to taps nor blocks what lies
    // beneath it.
    group.interactable = clickable;
    group.blocksRaycasts = clickable;
}

}  // namespace Tarnwick
