/*
 * Ties two switches to the sound manager in both directions. SyncFromSoundManager copies the
 * current settings into the switches and installs their listeners; OnToggleChanged carries a later
 * flip back to the sound manager and saves it. The syncing_ flag keeps the first direction from
 * setting off the second.
 */
#include "ui/SettingsPopup.h"

#include "audio/SoundManager.h"
#include "engine/scene/CopyMap.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Tessary {

void SettingsPopup::RemapReferences(const engine::CopyMap& map) {
    Popup::RemapReferences(map);
    musicToggle = map.Remap(musicToggle);
    soundToggle = map.Remap(soundToggle);
}

void SettingsPopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    SyncFromSoundManager();
}

void SettingsPopup::SyncFromSoundManager() {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;  // Instance said why
    engine::Handle<SettingsPopup> self(this);
    // SetToggle calls the switch's listener even for a value set from code, and from the second
    // sync on a listener is already installed.
    syncing_ = true;
    if (ToggleSlider* toggle = musicToggle.Get()) {
        toggle->SetToggle(sounds->IsMusicOn(), false);
        toggle->SetOnValueChanged([self](bool isOn) {
            if (SettingsPopup* popup = self.Get()) popup->OnToggleChanged(true, isOn);
        });
    }
    if (ToggleSlider* toggle = soundToggle.Get()) {
        toggle->SetToggle(sounds->IsSoundEffectsOn(), false);
        toggle->SetOnValueChanged([self](bool isOn) {
            if (SettingsPopup* popup = self.Get()) popup->OnToggleChanged(false, isOn);
        });
    }
    syncing_ = false;
}

void SettingsPopup::OnToggleChanged(bool music, bool isOn) {
    if (syncing_) return;
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    // Read before the change, so that setting a switch to the state it already has writes no save.
    bool before = music ? sounds->IsMusicOn() : sounds->IsSoundEffectsOn();
    sounds->SetSoundTypeOnOff(music ? SoundType::Music : SoundType::SoundEffect, isOn);
    // Saved at once: a player who flips a switch and kills the game expects it kept.
    if (before != isOn && SaveManager::Exists()) SaveManager::Instance()->Save();
}

}  // namespace Tarnwick::Tessary
