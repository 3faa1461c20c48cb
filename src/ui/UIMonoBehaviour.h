#pragma once
// Base of the framework's UI components: quick access to the object's UI rectangle and
// group-opacity component, and three attention effects built from tweens: a horizontal
// shake, a scale pulse and a rotation twist. Each effect is a routine of this component;
// starting an effect again stops its running instance first.

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class RectTransform;
class CanvasGroup;
}  // namespace engine

namespace Tarnwick {

class UIMonoBehaviour : public engine::Component {
public:
    /// The object's UI rectangle, or nullptr when it has none (looked up on every call).
    engine::RectTransform* RectT() const;
    /// The object's group-opacity component, added when missing; cached.
    engine::CanvasGroup& CG();

    /// Swings the anchored x around `origX` (the resting x) `shakeAmount` times by
    /// `shakeForce` UI units, `shakeAnimDuration` seconds per swing, then returns to `origX`.
    void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    /// Grows the local scale from `origScale` (the resting x, y) to `pulseForce` times it and
    /// back, `pulseAmount` times, `pulseAnimDuration` seconds per pulse.
    void Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    /// Turns about z to -`twistForce` degrees, swings `twistAmount` times between -force and
    /// +force, then returns to 0; `twistAnimDuration` seconds per step.
    void Twist(int twistAmount, float twistForce, float twistAnimDuration);

protected:
    UIMonoBehaviour() = default;
    /// A template copy starts with no effect running and an empty cache.
    UIMonoBehaviour(const UIMonoBehaviour& other) : Component(other) {}

private:
    /// Stops the running instance of an effect (if any) and starts `effect` in its place.
    void Restart(engine::RoutineHandle& handle, engine::Routine effect);
    engine::Routine ShakeRoutine(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
    engine::Routine PulseRoutine(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
    engine::Routine TwistRoutine(int twistAmount, float twistForce, float twistAnimDuration);

    engine::RoutineHandle shakeRoutine_;
    engine::RoutineHandle pulseRoutine_;
    engine::RoutineHandle twistRoutine_;
    engine::Handle<engine::CanvasGroup> canvasGroup_;
};

/// A UI component with nothing of its own: the effects of the base, and a Shake without
/// arguments that does nothing (a harmless target for editor-wired events).
class UIAnimationBehaviour : public engine::ComponentOf<UIAnimationBehaviour, UIMonoBehaviour> {
public:
    /// Does nothing.
    void Shake() {}
};

}  // namespace Tarnwick
