#pragma once
// An on/off switch: a knob that slides inside a track. A tap on either half switches to that
// side; with handleFollowsMouse the knob follows the finger and the switch is decided where the
// finger lifts. The knob's tint and the on and off labels blend with the knob's position.

#include <functional>

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiPointerEvents.h"
#include "ui/UIMonoBehaviour.h"

namespace engine {
class Camera;
class Graphic;
class RectTransform;
class Text;
}  // namespace engine

namespace Tarnwick {

class ToggleSlider : public engine::ComponentOf<ToggleSlider, UIMonoBehaviour>,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    ToggleSlider() = default;
    /// A template copy keeps the editor settings and state, without the listener or a running slide.
    ToggleSlider(const ToggleSlider& other);

    // Editor settings.
    bool defaultIsOn = true;                      ///< state at start, unless set before
    engine::Handle<engine::RectTransform> handle;           ///< the knob
    engine::Handle<engine::RectTransform> handleSlideArea;  ///< the track; the knob's x runs over ±½ its width
    float handleAnimSpeed = 0;                    ///< seconds of the knob's slide; 0 or less: it jumps
    bool handleFollowsMouse = false;              ///< the knob follows the pointer while pressed
    engine::Handle<engine::Graphic> handleColorGraphic;  ///< tinted between the two colours
    engine::Color handleOnColor{1, 1, 1, 1};      ///< tint when on
    engine::Color handleOffColor{1, 1, 1, 1};     ///< tint when off
    engine::Handle<engine::Text> onText;          ///< shown when on
    engine::Handle<engine::Text> offText;         ///< shown when off

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { isOn_ = on; }
    /// Called with the new state on every SetToggle (also when the state stays).
    const std::function<void(bool)>& OnValueChanged() const { return onValueChanged_; }
    void SetOnValueChanged(std::function<void(bool)> callback) { onValueChanged_ = std::move(callback); }

    /// Sets the state and tells OnValueChanged; the knob slides there when `animate` (and
    /// handleAnimSpeed > 0), else jumps.
    void SetToggle(bool on, bool animate);
    /// Switches to the other state, animated.
    void Toggle() { SetToggle(!isOn_, true); }
    /// The knob is sliding to its end position.
    bool IsHandleAnimating() const { return isHandleAnimating_; }

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    /// Takes defaultIsOn, unless the state was set before, without telling OnValueChanged (a
    /// listener wired before this start must not hear the default over the saved state).
    void Start() override;
    /// Blends the looks while the knob moves.
    void Update() override;
    void RemapReferences(const engine::CopyMap& map) override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    /// Knob x at the end for `on` (canvas units).
    float EndX(bool on) const;
    /// Slides (or jumps) the knob to its end for `on` and blends the looks there.
    void MoveHandle(bool on, bool animate);
    /// Places the knob at its end for `on` at once.
    void PlaceHandle(bool on);
    /// Blends tint and labels: 0 fully off, 1 fully on.
    void SetUI(float t);
    void UpdateHandlePosition(engine::Vector2 screenPosition, bool ended);

    bool isOn_ = true;
    bool stateSet_ = false;  // SetToggle ran before Start
    bool isHandleMoving_ = false;
    bool isHandleAnimating_ = false;
    const engine::Camera* canvasCamera_ = nullptr;
    std::function<void(bool)> onValueChanged_;
};

/// The knob's component: takes drag events so that no scroll view above takes the knob's drag.
class ToggleSliderHandle : public engine::ComponentOf<ToggleSliderHandle>,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData&) override {}
};

}  // namespace Tarnwick
