/*
 * Joins two ways of working one switch. Clicks arrive through a listener that Start puts on the
 * tap button and OnDestroy takes off, while drags arrive here and are passed on to the slider as
 * press, move and release.
 */
#include "screens/SwitchRow.h"

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "engine/scene/CopyMap.h"
#include "engine/ui/Button.h"
#include "ui/ToggleSlider.h"

namespace Tarnwick::Spindrop {

void SwitchRow::Start() {
    engine::Button* button = tap.Get();
    if (!button) return;
    // The listener holds a handle, not `this`, so a click after the row is gone finds null and
    // does nothing.
    engine::Handle<SwitchRow> self(*this);
    listener_ = button->OnClick().Add([self] {
        if (SwitchRow* row = self.Get(); row && row->toggle) row->toggle->Toggle();
    });
}

void SwitchRow::OnDestroy() {
    if (engine::Button* button = tap.Get(); button && listener_) button->OnClick().Remove(listener_);
    listener_ = 0;
}

void SwitchRow::OnBeginDrag(const engine::PointerEventData& event) {
    if (ToggleSlider* slider = toggle.Get()) {
        // Read before the press is passed on, so that it holds the state the drag began with.
        wasOn_ = slider->IsOn();
        slider->OnPointerDown(event);
    }
}

void SwitchRow::OnDrag(const engine::PointerEventData& event) {
    if (ToggleSlider* slider = toggle.Get()) slider->OnDrag(event);
}

void SwitchRow::OnEndDrag(const engine::PointerEventData& event) {
    ToggleSlider* slider = toggle.Get();
    if (!slider) return;
    slider->OnPointerUp(event);
    ButtonSound* sound = tapSound.Get();
    // Compared after the release, which settles the side. A knob dragged away and back to its old
    // side makes no sound.
    if (slider->IsOn() != wasOn_ && sound && SoundManager::Exists()) SoundManager::Instance()->Play(sound->soundId);
}

// Points a copied row at its own switch, button and sound where the map has copies of them.
void SwitchRow::RemapReferences(const engine::CopyMap& map) {
    toggle = map.Remap(toggle);
    tap = map.Remap(tap);
    tapSound = map.Remap(tapSound);
}

}  // namespace Tarnwick::Spindrop
