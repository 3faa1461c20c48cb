#include "bot/CasualTurning.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace Tarnwick::Spindrop {

namespace {

/// The share of a stroke's travel done at `t` (0 to 1) of its time: the finger speeds up from
/// rest and slows to rest, its speed a half sine.
float TravelShare(float t) { return 0.5f * (1 - std::cos(engine::kPi * std::clamp(t, 0.0f, 1.0f))); }

}  // namespace

void CasualTurning::NextStroke() {
    if (strokeSeconds_ > 0 && random_.Unit() < reverseChance) direction_ = -direction_;
    strokeDegrees_ = Between(shortestStroke, longestStroke);
    strokeSeconds_ = strokeDegrees_ / Between(slowestTurn, fastestTurn);
    strokeTime_ = 0;
    if (random_.Unit() < pauseChance) pauseLeft_ = Between(shortestPause, longestPause);
}

float CasualTurning::Advance(float dt) {
    float degrees = 0;
    while (dt > 0) {
        if (pauseLeft_ > 0) {
            const float waited = std::min(pauseLeft_, dt);
            pauseLeft_ -= waited;
            // The rest of the frame after a pause belongs to the next stroke, whose first frame
            // only presses the finger.
            return degrees;
        }
        if (strokeTime_ >= strokeSeconds_) {
            NextStroke();
            continue;
        }
        const float step = std::min(strokeSeconds_ - strokeTime_, dt);
        degrees += direction_ * strokeDegrees_ *
                   (TravelShare((strokeTime_ + step) / strokeSeconds_) - TravelShare(strokeTime_ / strokeSeconds_));
        strokeTime_ += step;
        dt -= step;
    }
    return degrees;
}

}  // namespace Tarnwick::Spindrop
