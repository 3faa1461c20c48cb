/*
 * Turns the gap between calls to Next into a scale step, and the step into a playback rate.
 */
#include "game/BallOutRun.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick::Spindrop {

float BallOutRun::Next(double now) {
    const bool inRun = step_ >= 0 && now - last_ <= pauseSeconds;
    step_ = inRun ? std::min(step_ + 1, static_cast<int>(kScale.size()) - 1) : 0;
    last_ = now;
    // Twelve semitones double the rate: step 3 is 7 semitones, so 2^(7/12), about 1.498.
    return std::exp2(static_cast<float>(kScale[static_cast<size_t>(step_)]) / 12.0f);
}

}  // namespace Tarnwick::Spindrop
