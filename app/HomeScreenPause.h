#pragma once
// Game time stands still while the home page is up: the physics, the controller (drag, stack
// transition) and the balls' drops stop, and PLAY resumes them exactly where they were.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tarnwick::Spindrop {

class GameManager;

class HomeScreenPause : public engine::ComponentOf<HomeScreenPause> {
public:
    engine::Handle<GameManager> game;  ///< the controller to stop

    /// Follows the screen manager's current page.
    void Update() override;
    /// The game is held.
    bool Paused() const { return paused_; }
    void DescribeState(engine::StateWriter& out) const override;

private:
    void SetPaused(bool paused);

    bool paused_ = false;
};

}  // namespace Tarnwick::Spindrop
