#pragma once
// A UI button: raises its click event when pressed and released over it. While pressed or
// not interactable (itself, or through a group above it) its target graphic is tinted with
// the pressed or disabled look.

#include "engine/base/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPointerEvents.h"

namespace engine {

class Button : public ComponentOf<Button>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Button() = default;
    /// Copies the settings; the copy starts with no click listeners.
    Button(const Button& other);

    /// Reacts to the pointer when true (and no group above is non-interactable).
    bool interactable = true;
    /// The graphic that shows the looks (nullptr: the graphic on the button's own object).
    Handle<Graphic> targetGraphic;
    Color normalTint{1, 1, 1, 1};          ///< multiplied into the target graphic at rest
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};   ///< ... while held down
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};  ///< ... while not interactable

    /// Raised on every click.
    Event<>& OnClick() { return onClick_; }
    /// Interactable itself and under no non-interactable group.
    bool IsInteractable() const;
    /// Held down by a press that began on it.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;
    void RemapReferences(const CopyMap& map) override;

private:
    Graphic* Target() const;
    void ApplyLook();

    Event<> onClick_;
    bool pressed_ = false;
};

}  // namespace engine
