#pragma once
// The settings popup: two switches for the sound manager's music and sound effects. The
// switches show the sound manager's state each time the popup opens; a flip takes effect and is
// saved at once, so it survives the application being killed.

#include "engine/scene/Handle.h"
#include "ui/Popup.h"
#include "ui/ToggleSlider.h"

namespace Tarnwick::Tessary {

class SettingsPopup : public engine::ComponentOf<SettingsPopup, Popup> {
public:
    SettingsPopup() = default;
    /// A template copy keeps the switch references (remapped onto the copy).
    SettingsPopup(const SettingsPopup& other) : ComponentOf(other), musicToggle(other.musicToggle), soundToggle(other.soundToggle) {}

    engine::Handle<ToggleSlider> musicToggle;  ///< switches the music
    engine::Handle<ToggleSlider> soundToggle;  ///< switches the sound effects

    /// Sets both switches from the sound manager, so they tell the truth before the first showing.
    void Initialize() override { SyncFromSoundManager(); }
    /// Sets both switches from the sound manager (without animation), then listens to them.
    void OnShowing(const std::optional<PopupData>& inData) override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    /// Both switches to the sound manager's state, without animation and without acting on it.
    void SyncFromSoundManager();
    void OnToggleChanged(bool music, bool isOn);

    bool syncing_ = false;  // the switches are being set from the sound manager
};

}  // namespace Tarnwick::Tessary
