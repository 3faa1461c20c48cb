/*
 * Runs an on/off switch whose knob can be dragged, tapped or set from code. Pointer events go to
 * UpdateHandlePosition, which picks a side; SetToggle then stores the state, tells the listener
 * and has MoveHandle slide or place the knob. While the knob is dragged or sliding, Update derives
 * the colours from its position, and SetUI applies them.
 */
#include "ui/ToggleSlider.h"

#include <algorithm>

#include "core/Utilities.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/CopyMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

// isOn_ and stateSet_ travel together, so a copy of a switch already set does not fall back to
// defaultIsOn in Start.
ToggleSlider::ToggleSlider(const ToggleSlider& other)
    : ComponentOf(other),
      defaultIsOn(other.defaultIsOn),
      handle(other.handle),
      handleSlideArea(other.handleSlideArea),
      handleAnimSpeed(other.handleAnimSpeed),
      handleFollowsMouse(other.handleFollowsMouse),
      handleColorGraphic(other.handleColorGraphic),
      handleOnColor(other.handleOnColor),
      handleOffColor(other.handleOffColor),
      onText(other.onText),
      offText(other.offText),
      isOn_(other.isOn_),
      stateSet_(other.stateSet_) {}

void ToggleSlider::RemapReferences(const engine::CopyMap& map) {
    handle = map.Remap(handle);
    handleSlideArea = map.Remap(handleSlideArea);
    handleColorGraphic = map.Remap(handleColorGraphic);
    onText = map.Remap(onText);
    offText = map.Remap(offText);
}

void ToggleSlider::Start() {
    canvasCamera_ = Utilities::GetCanvasCamera(GetSceneObject());
    // SetToggle may have run before Start; its state then wins over the default.
    if (!stateSet_) {
        isOn_ = defaultIsOn;
        PlaceHandle(isOn_);
    }
    SetUI(isOn_ ? 1.0f : 0.0f);
}

float ToggleSlider::EndX(bool on) const {
    float width = handleSlideArea ? handleSlideArea->Width() : 0.0f;
    // Measured from the middle of the slide area: a width of 200 gives 100 for on and -100 for
    // off.
    return (on ? 0.5f : -0.5f) * width;
}

void ToggleSlider::PlaceHandle(bool on) {
    if (handle) handle->SetAnchoredPosition({EndX(on), 0});
}

void ToggleSlider::SetToggle(bool on, bool animate) {
    isOn_ = on;
    stateSet_ = true;
    // Called even when the state did not change, and before the knob moves; isOn_ already holds
    // the new value.
    if (onValueChanged_) onValueChanged_(on);
    MoveHandle(on, animate);
}

void ToggleSlider::MoveHandle(bool on, bool animate) {
    if (animate && handleAnimSpeed > 0 && handle) {
        UIAnimation& slide = UIAnimation::PositionX(*handle, EndX(on), handleAnimSpeed);
        slide.style = UIAnimation::Style::EaseOut;
        // Makes Update blend the colours until the slide's finish callback clears the flag and
        // sets the end colours exactly.
        isHandleAnimating_ = true;
        slide.OnAnimationFinished().Clear();
        engine::Handle<ToggleSlider> self(this);
        slide.OnAnimationFinished().Add([self, on](engine::SceneObject&) {
            if (ToggleSlider* toggle = self.Get()) {
                toggle->isHandleAnimating_ = false;
                toggle->SetUI(on ? 1.0f : 0.0f);
            }
        });
        slide.Play();
        return;
    }
    if (handle) {
        // A slide still running would carry the knob away from where it now belongs.
        if (UIAnimation* slide = UIAnimation::GetAnimation(handle->GetSceneObject(), UIAnimation::Type::PositionX)) slide->Stop();
    }
    isHandleAnimating_ = false;
    PlaceHandle(on);
    SetUI(on ? 1.0f : 0.0f);
}

void ToggleSlider::SetUI(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (engine::Graphic* knob = handleColorGraphic.Get()) {
        const engine::Color& a = handleOffColor;
        const engine::Color& b = handleOnColor;
        knob->SetColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t});
    }
    // The two labels cross-fade: at 0.25 the on text has alpha 0.25 and the off text 0.75.
    if (engine::Text* text = onText.Get()) text->SetColor(text->GetColor().WithAlpha(t));
    if (engine::Text* text = offText.Get()) text->SetColor(text->GetColor().WithAlpha(1 - t));
}

void ToggleSlider::Update() {
    if (!(isHandleMoving_ || isHandleAnimating_) || !handle || !handleSlideArea) return;
    float width = handleSlideArea->Width();
    // Maps the knob's range to 0 to 1: at width 200 and x 50 this is (50 + 100) / 200 = 0.75. A
    // zero width is skipped, as it would divide by zero.
    if (width > 0) SetUI((handle->AnchoredPosition().x + 0.5f * width) / width);
}

void ToggleSlider::OnPointerDown(const engine::PointerEventData& event) {
    isHandleMoving_ = true;
    UpdateHandlePosition(event.position, false);
}

void ToggleSlider::OnDrag(const engine::PointerEventData& event) { UpdateHandlePosition(event.position, false); }

void ToggleSlider::OnPointerUp(const engine::PointerEventData& event) {
    isHandleMoving_ = false;
    UpdateHandlePosition(event.position, true);
}

void ToggleSlider::UpdateHandlePosition(engine::Vector2 screenPosition, bool ended) {
    if (!handleSlideArea) return;
    engine::Vector2 local;
    if (!handleSlideArea->ScreenPointToLocalPoint(screenPosition, canvasCamera_, local)) return;
    float half = 0.5f * handleSlideArea->Width();
    float x = std::clamp(local.x, -half, half);
    // A knob that follows the pointer only moves until release; otherwise the side is checked on
    // every pointer event, so a press alone can flip the switch.
    if (!ended && handleFollowsMouse) {
        if (handle) handle->SetAnchoredPosition({x, 0});
        return;
    }
    // The exact middle counts as off.
    if (x > 0 && !isOn_)
        SetToggle(true, true);
    else if (x <= 0 && isOn_)
        SetToggle(false, true);
    else if (handleFollowsMouse && ended)
        MoveHandle(isOn_, true);  // let go on the side it was on: the knob slides back, nothing changed
}

void ToggleSlider::DescribeState(engine::StateWriter& out) const { out.Field("isOn", isOn_); }

}  // namespace Tarnwick
