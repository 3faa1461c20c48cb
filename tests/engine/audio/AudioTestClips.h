#pragma once
// Clips made in code for the audio tests.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace mediatest {

/// A mono sine tone of `seconds` at `frequency` Hz and peak `amplitude` (0..1).
inline std::shared_ptr<const engine::AudioClip> SineClip(float seconds, float frequency = 440.0f, float amplitude = 0.5f,
                                                         int rate = 44100) {
    std::vector<float> samples(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * engine::kPi * frequency * static_cast<float>(i) / static_cast<float>(rate));
    return engine::AudioClip::FromSamples("sine", samples, rate, 1);
}

}  // namespace mediatest
