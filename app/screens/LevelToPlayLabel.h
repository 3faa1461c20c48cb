#pragma once
// The home page's line under PLAY: the level that PLAY goes on with ("LEVEL 12"), as the game
// controller has it, so a player sees where they stand before going in.

#include <string>

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class LevelToPlayLabel : public engine::ComponentOf<LevelToPlayLabel> {
public:
    /// Sets the text of this object's Text from the controller when it changed.
    void Update() override;

private:
    std::string shown_;
};

}  // namespace Tarnwick::Spindrop
