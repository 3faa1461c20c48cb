#pragma once
// The autoplay bot: a finger that keeps dragging around the screen centre, through the same
// injected input path that a real finger takes. It turns the maze steadily and reverses now and
// then, which shakes balls out of the pockets that a single direction would keep them in.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Tarnwick::Spindrop {

class AutoplayBot : public engine::ComponentOf<AutoplayBot> {
public:
    float angularSpeed = 150;      ///< degrees per second that the finger travels around the centre
    float reversePeriod = 5;       ///< seconds between two reversals of direction
    float radiusFraction = 0.3f;   ///< finger distance from the centre, as a fraction of the shorter screen side
    float buttonPause = 0.6f;      ///< seconds to wait before pressing a popup's button

    /// Where to tap when a popup waits for its button (pixels, y up); empty when none waits.
    std::function<bool(engine::Vector2& buttonPixels)> popupButton;

    void Update() override;

private:
    enum class Phase { Dragging, WaitingToTap, Tapping };
    void Drag(float dt);
    void ReleaseFinger();

    Phase phase_ = Phase::Dragging;
    bool fingerDown_ = false;
    float angle_ = 0;         // degrees, finger position around the centre
    float direction_ = 1;     // +1 counter-clockwise, -1 clockwise
    float sinceReverse_ = 0;
    float waited_ = 0;
};

}  // namespace Tarnwick::Spindrop
