#pragma once
// A settings row round a switch: a tap anywhere on it (the label, the knob, the track) flips the
// switch through its Toggle(), and clicks; a drag anywhere on it drives the knob by the switch's
// own rule (the knob follows the finger, the side it is let go on decides).
//
// The tap is a button on a child that covers the row and takes the pointer; this component sits
// on the row itself, above that child, so a drag is handed to it and takes the press over from
// the button (no click after a drag).

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiPointerEvents.h"

namespace engine {
class Button;
}

namespace Tarnwick {
class ButtonSound;
class ToggleSlider;
}  // namespace Tarnwick

namespace Tarnwick::Spindrop {

class SwitchRow : public engine::ComponentOf<SwitchRow>,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    engine::Handle<ToggleSlider> toggle;   ///< the row's switch
    engine::Handle<engine::Button> tap;    ///< covers the row: its click flips the switch
    engine::Handle<ButtonSound> tapSound;  ///< the tap's sound, also played when a drag flips the switch

    void Start() override;
    void OnDestroy() override;
    void OnBeginDrag(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    engine::SubscriptionId listener_ = 0;
    bool wasOn_ = false;  // at the start of the current drag
};

}  // namespace Tarnwick::Spindrop
