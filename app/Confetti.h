#pragma once
// A piece of confetti for the level-complete popup: it appears at a random place along the top
// of its parent, falls and spins, and fades back into its pool.

#include <vector>

#include "engine/base/Math.h"
#include "ui/SpawnObject.h"

namespace Tarnwick::Spindrop {

class Confetti : public engine::ComponentOf<Confetti, SpawnObject> {
public:
    std::vector<engine::Color> colors;  ///< one is picked for each fall
    float fallSpeed = 520;              ///< canvas units per second, on average
    float spinSpeed = 260;              ///< degrees per second at most, either way

    /// Starts a fall from a random place along the parent's top edge.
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
