#pragma once
// Who the autoplay bot plays as (--autoplay PLAYER).

namespace Tarnwick::Spindrop {

enum class AutoplayPlayer {
    Planner,  ///< plans its turns with the maze (the default)
    Casual,   ///< turns back and forth without looking, as a person who does not plan
    Idle,     ///< taps the buttons but never turns the maze: what a level does left alone
};

}  // namespace Tarnwick::Spindrop
