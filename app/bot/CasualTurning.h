#pragma once
// How a person who does not plan turns the maze: strokes of the finger around the screen
// centre, a turn or so each, at half a turn to a turn a second, mostly changing direction from
// one stroke to the next, now and then with a short pause with the finger up. It never looks at
// the maze or the balls, so the time it takes on a level is what the level asks of a player
// who simply turns; the random choices come from a fixed seed, so a run repeats.

#include <cstdint>

#include "engine/base/RandomSequence.h"

namespace Tarnwick::Spindrop {

class CasualTurning {
public:
    float slowestTurn = 180;    ///< degrees per second the finger travels, on average over a stroke, at the slowest
    float fastestTurn = 360;    ///< the same at the fastest
    float shortestStroke = 270; ///< degrees of the shortest stroke
    float longestStroke = 630;  ///< degrees of the longest stroke
    float reverseChance = 0.8f; ///< chance that a stroke goes the other way from the one before
    float pauseChance = 0.4f;   ///< chance of a pause after a stroke
    float shortestPause = 0.2f; ///< seconds
    float longestPause = 0.8f;  ///< seconds

    explicit CasualTurning(std::uint64_t seed = 1) : random_(seed) {}

    /// Degrees the finger travels around the centre in the next `dt` seconds (counter-clockwise
    /// positive); none while pausing.
    float Advance(float dt);
    /// Whether the finger is up (a pause between two strokes).
    bool Pausing() const { return pauseLeft_ > 0; }

private:
    /// Draws the next stroke, and perhaps a pause before it.
    void NextStroke();
    float Between(float low, float high) { return low + (high - low) * random_.Unit(); }

    engine::RandomSequence random_;
    float direction_ = 1;      // +1 counter-clockwise, -1 clockwise
    float strokeSeconds_ = 0;  // length of the running stroke
    float strokeTime_ = 0;     // seconds into it
    float strokeDegrees_ = 0;  // its travel
    float pauseLeft_ = 0;      // seconds of the running pause
};

}  // namespace Tarnwick::Spindrop
