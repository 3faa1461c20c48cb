#pragma once
// The pitch of the "ball-out" sound over a run of exits: balls that leave one soon after
// another climb a major pentatonic scale a step at a time, so a burst sounds like a run and not
// like one chirp; after a pause the next exit starts again at the bottom.

#include <array>

namespace Tarnwick::Spindrop {

class BallOutRun {
public:
    /// Semitones above the sound's own pitch, step by step; a longer run stays on the top one.
    static constexpr std::array<int, 6> kScale{0, 2, 4, 7, 9, 12};
    /// A gap between two exits longer than this (game seconds) ends the run.
    double pauseSeconds = 0.6;

    /// Counts an exit at game time `now` (seconds) and gives the pitch (playback rate) of its sound.
    float Next(double now);
    /// Step of the last exit on kScale; -1 before the first.
    int Step() const { return step_; }

private:
    int step_ = -1;
    double last_ = 0;
};

}  // namespace Tarnwick::Spindrop
