/*
 * Each effect runs as a coroutine that plays a tween, waits for as long as that tween lasts, then
 * plays the next, so the moves follow one another instead of overlapping. The public calls pass a
 * new coroutine to one shared starter, which swaps it into the effect's own handle. A coroutine
 * that reaches its end empties that handle itself, so a set handle stands for an effect still
 * stepping. The three handles are separate, so a shake, a pulse and a twist can run side by side.
 */
#include "ui/UIMonoBehaviour.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

// The rectangle is the object's own transform seen as its derived type, so a plain transform gives
// nullptr.
engine::RectTransform* UIMonoBehaviour::RectT() const { return dynamic_cast<engine::RectTransform*>(&GetTransform()); }

engine::CanvasGroup& UIMonoBehaviour::CG() {
    if (!canvasGroup_) {
        engine::CanvasGroup* found = GetComponent<engine::CanvasGroup>();
        canvasGroup_ = found ? found : &GetSceneObject().AddComponent<engine::CanvasGroup>();
    }
    return *canvasGroup_;
}

void UIMonoBehaviour::Restart(engine::RoutineHandle& handle, engine::Routine effect) {
    if (handle) StopRoutine(handle);
    handle = StartRoutine(std::move(effect));
    // An effect with nothing to wait for has already run to its end (and cleared the handle).
    if (!engine::Engine::Instance().Routines().IsRunning(handle)) handle = {};
}

void UIMonoBehaviour::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    // Checked ahead of Restart, so a refused call starts no routine.
    if (!RectT()) {
        engine::Log::Error("UIMonoBehaviour", "Cannot shake GameObject " + GetSceneObject().Name() +
                           ": There is no RectTransform component.");
        return;
    }
    Restart(shakeRoutine_, ShakeRoutine(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIMonoBehaviour::Pulse(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    Restart(pulseRoutine_, PulseRoutine(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIMonoBehaviour::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
    Restart(twistRoutine_, TwistRoutine(twistAmount, twistForce, twistAnimDuration));
}

// With origX 100, shakeForce 10 and shakeAmount 3, x goes to 90, 110, 90 and then back to 100. A
// shakeAmount of 0 or less leaves just the move to origX.
engine::Routine UIMonoBehaviour::ShakeRoutine(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
    for (int i = 0; i < shakeAmount; ++i) {
        float to = i % 2 == 0 ? origX - shakeForce : origX + shakeForce;
        // The rectangle is looked up again after each wait; when it is missing the move is skipped
        // but the timing goes on.
        if (engine::RectTransform* rect = RectT()) UIAnimation::PositionX(*rect, to, shakeAnimDuration).Play();
        co_await engine::WaitSeconds(shakeAnimDuration);
    }
    if (engine::RectTransform* rect = RectT()) UIAnimation::PositionX(*rect, origX, shakeAnimDuration).Play();
    shakeRoutine_ = {};
}

engine::Routine UIMonoBehaviour::PulseRoutine(engine::Vector2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
    // A pulse is two tweens, out and back, so a pulseAnimDuration of 0.4 gives 0.2 seconds to
    // each.
    float half = pulseAnimDuration * 0.5f;
    for (int i = 0; i < pulseAmount; ++i) {
        UIAnimation::ScaleX(GetTransform(), origScale.x * pulseForce, half).Play();
        UIAnimation::ScaleY(GetTransform(), origScale.y * pulseForce, half).Play();
        co_await engine::WaitSeconds(half);
        UIAnimation::ScaleX(GetTransform(), origScale.x, half).Play();
        UIAnimation::ScaleY(GetTransform(), origScale.y, half).Play();
        co_await engine::WaitSeconds(half);
    }
    pulseRoutine_ = {};
}

// With twistForce 15 and twistAmount 2 the angle runs 0 to -15, -15 to 15, 15 to -15, then -15 to
// 0: twistAmount + 2 steps in all.
engine::Routine UIMonoBehaviour::TwistRoutine(int twistAmount, float twistForce, float twistAnimDuration) {
    UIAnimation::RotationZ(GetTransform(), 0, -twistForce, twistAnimDuration).Play();
    co_await engine::WaitSeconds(twistAnimDuration);
    // Kept outside the loop because the closing turn starts from it, also when twistAmount is 0
    // and no swing changes it.
    float to = -twistForce;  // where the first step left the angle
    for (int i = 0; i < twistAmount; ++i) {
        float from = i % 2 == 0 ? -twistForce : twistForce;
        to = -from;
        UIAnimation::RotationZ(GetTransform(), from, to, twistAnimDuration).Play();
        co_await engine::WaitSeconds(twistAnimDuration);
    }
    UIAnimation::RotationZ(GetTransform(), to, 0, twistAnimDuration).Play();
    twistRoutine_ = {};
}

}  // namespace Tarnwick
