#pragma once
// The game's own sounds, synthesised at start-up (about 30 ms of work, almost all of it the
// music): no sound files to ship or keep in step with the code, and the sounds are tuned here.

#include <memory>

namespace engine {
class AudioClip;
}

namespace Tarnwick::Spindrop {

/// "ball-out": a short rising blip when a ball leaves a level object (about 0.15 s).
std::shared_ptr<const engine::AudioClip> MakeBallOutSound();
/// "level-complete": a bright major arpeggio with a bell-like ring (about 1.5 s).
std::shared_ptr<const engine::AudioClip> MakeLevelCompleteSound();
/// The calm music loop: soft chords with a quiet arpeggio, 16 s, seamless at the loop point.
std::shared_ptr<const engine::AudioClip> MakeMusicLoop();

}  // namespace Tarnwick::Spindrop
