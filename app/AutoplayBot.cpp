/*
 * Plays the game by itself: each Update asks popupButton whether a popup waits, then runs one of
 * three phases. Dragging circles the finger until a popup turns up, WaitingToTap holds off for
 * buttonPause seconds, and Tapping lets go one update after the press. The phases share
 * fingerDown_, so a release is injected only after a press.
 */
#include "AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"

namespace Tarnwick::Spindrop {

using engine::Engine;
using engine::Input;
using engine::Vector2;

void AutoplayBot::ReleaseFinger() {
    if (!fingerDown_) return;
    Engine::Instance().GetService<Input>().InjectMouseButton(0, false);
    fingerDown_ = false;
}

void AutoplayBot::Drag(float dt) {
    auto& screen = Engine::Instance().GetService<engine::Screen>();
    auto& input = Engine::Instance().GetService<Input>();
    sinceReverse_ += dt;
    // With the default values the finger covers 150 * 5 = 750 degrees, a little over two turns,
    // between reversals.
    if (sinceReverse_ >= reversePeriod) {
        sinceReverse_ = 0;
        direction_ = -direction_;
    }
    angle_ = engine::WrapDegrees(angle_ + direction_ * angularSpeed * dt);
    float radius = radiusFraction * static_cast<float>(std::min(screen.Width(), screen.Height()));
    Vector2 centre{static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f};
    float rad = angle_ * engine::kDegToRad;
    // The move goes in before the press, so the finger comes down on the circle and not where the
    // last tap left it.
    input.InjectMouseMove(centre + Vector2{std::cos(rad), std::sin(rad)} * radius);
    if (!fingerDown_) {
        input.InjectMouseButton(0, true);
        fingerDown_ = true;
    }
}

void AutoplayBot::Update() {
    float dt = Engine::Instance().Time().deltaTime;
    Vector2 button;
    bool popupWaiting = popupButton && popupButton(button);
    switch (phase_) {
        case Phase::Dragging:
            if (popupWaiting) {
                ReleaseFinger();
                phase_ = Phase::WaitingToTap;
                waited_ = 0;
                return;
            }
            Drag(dt);
            return;
        case Phase::WaitingToTap:
            waited_ += dt;
            if (!popupWaiting) {
                phase_ = Phase::Dragging;
            } else if (waited_ >= buttonPause) {
                auto& input = Engine::Instance().GetService<Input>();
                input.InjectMouseMove(button);
                input.InjectMouseButton(0, true);
                fingerDown_ = true;
                phase_ = Phase::Tapping;
            }
            return;
        case Phase::Tapping:
            ReleaseFinger();  // the click lands on release
            // If the popup is still up, the next update starts the wait over and taps again.
            phase_ = Phase::Dragging;
            return;
    }
}

}  // namespace Tarnwick::Spindrop
