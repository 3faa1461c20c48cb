#pragma once
// A piece of confetti for the level-complete popup: it fades in at a random place in the upper
// part of its parent (so the celebration fills the screen at once, not only after a long fall
// from the top edge), falls and spins, and fades back into its pool.

#include <vector>

#include "engine/base/Math.h"
#include "ui/SpawnObject.h"

namespace Tarnwick::Spindrop {

class Confetti : public engine::ComponentOf<Confetti, SpawnObject> {
public:
    std::vector<engine::Color> colors;  ///< one is picked for each fall
    float fallSpeed = 700;              ///< canvas units per second, on average
    float spinSpeed = 260;              ///< degrees per second at most, either way

    float highest = 0.5f;               ///< highest start, fraction of the parent's height above its centre
    float lowest = 0.05f;               ///< lowest start, the same way

    /// Starts a fall from a random place between `lowest` and `highest`.
    void Spawned() override;
    /// Falls and spins; fades out once past the parent's bottom edge.
    void Update() override;

private:
    float speed_ = 0;
    float spin_ = 0;
    float sway_ = 0;      // canvas units per second sideways
    bool fading_ = false;
};

}  // namespace Tarnwick::Spindrop
