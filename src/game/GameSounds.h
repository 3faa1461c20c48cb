#pragma once
// The game's own sounds, synthesised at start-up (about 150 ms of work, almost all of it the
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
/// "click": the soft tap of every button (about 0.06 s).
std::shared_ptr<const engine::AudioClip> MakeClickSound();
/// "switch": a settings switch flipping, a double tick that rises (about 0.12 s).
std::shared_ptr<const engine::AudioClip> MakeSwitchSound();
/// "locked": a dull falling bump for a level that cannot be opened yet (about 0.25 s).
std::shared_ptr<const engine::AudioClip> MakeLockedSound();
/// The music: two calm pieces of 64 s each, the second following the first (C major, then F
/// major), seamless where the second runs back into the first.
std::shared_ptr<const engine::AudioClip> MakeMusicLoop();

}  // namespace Tarnwick::Spindrop
