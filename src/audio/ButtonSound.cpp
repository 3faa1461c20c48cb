/*
 * Turns clicks on a button into a sound: Awake subscribes to the button on the same object, and
 * OnDestroy ends that subscription.
 */
#include "audio/ButtonSound.h"

#include "audio/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick {

ButtonSound::ButtonSound(const ButtonSound& other) : ComponentOf<ButtonSound>(other), soundId(other.soundId) {}

void ButtonSound::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("ButtonSound", "There is no Button on " + GetSceneObject().Name());
        return;
    }
    button_ = engine::Handle<engine::Button>(button);
    listener_ = button->OnClick().Add([this] { OnClick(); });
}

void ButtonSound::OnDestroy() {
    // The handler captures this, so it must not outlive the component; a button already gone gives
    // null and needs no removal.
    if (engine::Button* button = button_.Get()) button->OnClick().Remove(listener_);
    button_ = {};
    listener_ = 0;
}

void ButtonSound::OnClick() {
    if (SoundManager::Exists()) SoundManager::Instance()->Play(soundId);
}

}  // namespace Tarnwick
