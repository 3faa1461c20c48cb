#pragma once
// Game time stands still while a page other than the game's is up (the home page, the level
// list): the physics, the controller (drag, stack transition) and the balls' drops stop, and
// going back to the game resumes them exactly where they were.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Tarnwick::Spindrop {

class GameManager;

class HomeScreenPause : public engine::ComponentOf<HomeScreenPause> {
public:
    engine::Handle<GameManager> game;  ///< the controller to stop
    std::string gameScreenId;          ///< the page the game is played on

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
