#pragma once
// A back button that fades in on every page but the home page and goes back one page when
// clicked. While faded out it takes no clicks.

#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {

class ScreenManager;

class ScreenBackButton : public engine::ComponentOf<ScreenBackButton, UIMonoBehaviour> {
public:
    ScreenBackButton() = default;
    /// A template copy keeps the setting and is subscribed to nothing.
    ScreenBackButton(const ScreenBackButton& other) : ComponentOf(other), fadeDuration(other.fadeDuration) {}

    float fadeDuration = 0.5f;  ///< seconds of the fade in and out

    /// Wires the click to ScreenManager::Back, starts faded out, follows page switches.
    void Start() override;
    /// Leaves the screen manager's page switches.
    void OnDestroy() override;

private:
    void OnSwitchingScreens(const std::string& from, const std::string& to);
    /// Takes clicks (and blocks what lies below) only while shown.
    void SetClickable(bool clickable);

    engine::Handle<ScreenManager> manager_;
    engine::SubscriptionId switchingId_ = 0;
};

}  // namespace Tarnwick
