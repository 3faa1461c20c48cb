#pragma once
// Checks, frame by frame, that every ball of the active level object is accounted for: each is
// either still rolling inside its maze or has been counted out exactly once. A ball counted out
// twice, a ball lost without being counted (through a wall, past the outside triggers), or a
// ball that vanished shows up as a violation, with one warning line per kind of fault and
// level object.
//
//   inside + numBallsOut == numBallsTotal                 no ball missing or counted twice
//   balls dropping or dropped == exits reported since the level object began
//   every ball inside stands within the outside triggers   none escaped uncounted

#include <cstdint>

#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace Tarnwick::Spindrop {

class GameManager;

class BallAccounting {
public:
    /// Starts counting the exits `game` reports.
    void Watch(GameManager& game);
    /// Stops counting exits (before `game` or this goes).
    void Unwatch();

    /// Checks the active level object of the watched game now (nothing while no level runs).
    void Check();

    /// Checks that failed so far, once per kind of fault and level object.
    int Violations() const { return violations_; }
    /// Frames checked so far.
    std::int64_t FramesChecked() const { return framesChecked_; }

private:
    enum Fault { kMissingOrTwice = 1, kExitsMismatch = 2, kEscaped = 4, kVanished = 8 };
    /// Counts and reports `fault` unless it was already reported for this level object.
    void Report(Fault fault, const char* what, int expected, int found);
    /// Starts a new level object when the active one changed; true when there is one to check.
    bool FollowLevelObject(GameManager& game);

    engine::Handle<GameManager> game_;
    std::uint64_t subscription_ = 0;
    engine::Handle<engine::SceneObject> maze_;  // main level object being checked
    int levelObjIndex_ = -1;
    float outsideSize_ = 0;      // half size of the box inside the outside triggers (container units)
    int exitsReported_ = 0;      // exits reported since the level object began
    int reportedFaults_ = 0;     // Fault bits already reported for this level object
    int violations_ = 0;
    std::int64_t framesChecked_ = 0;
};

}  // namespace Tarnwick::Spindrop
