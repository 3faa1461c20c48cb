#pragma once
// One row of the sound catalogue: a clip, the switch that governs it, and how it plays.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Tarnwick {

/// Which user switch governs a sound.
enum class SoundType : std::int32_t { SoundEffect = 0, Music = 1 };

struct SoundInfo {
    std::string id;                                  ///< name callers play it by
    std::shared_ptr<const engine::AudioClip> audioClip;
    SoundType type = SoundType::SoundEffect;
    bool playAndLoopOnStart = false;                 ///< loop from the start, and again when its type is switched on
    float clipVolume = 1;                            ///< playback volume, 0..1
};

}  // namespace Tarnwick
