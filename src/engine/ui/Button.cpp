/*
 * Turns pointer events into a pressed state and click events, and shows that state as a tint on a
 * graphic. The pointer handlers update the look at once; LateUpdate works it out again, which
 * picks up changes to the public fields or to a group above.
 */
#include "engine/ui/Button.h"

#include "engine/scene/CopyMap.h"
#include "engine/ui/UiGroupState.h"

namespace engine {

Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      interactable(other.interactable),
      targetGraphic(other.targetGraphic),
      normalTint(other.normalTint),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint) {}

bool Button::IsInteractable() const { return interactable && UiGroupState::Of(GetSceneObject()).interactable; }

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::ApplyLook() {
    if (Graphic* g = Target()) g->SetTransitionTint(!IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyLook();
}

// Has no interactable check, so a press is released even if the button was disabled meanwhile.
void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::LateUpdate() {
    if (pressed_ && !IsInteractable()) pressed_ = false;
    ApplyLook();
}

void Button::OnDisable() {
    pressed_ = false;
    // Goes back to the resting tint directly, as ApplyLook could choose the disabled one.
    if (Graphic* g = Target()) g->SetTransitionTint(normalTint);
}

void Button::RemapReferences(const CopyMap& map) { targetGraphic = map.Remap(targetGraphic); }

}  // namespace engine
