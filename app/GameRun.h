#pragma once
// The game as `spindrop` runs it: the designer values from the game config, the scene, and,
// with --autoplay, the bot and its report.

#include "Runner.h"

namespace Tarnwick::Spindrop {

/// Exit code of a run whose game config is missing or not valid.
inline constexpr int kExitBadConfig = 2;

/// Scene composer of the game (see SceneComposer).
void ComposeGame(engine::Engine& engine, RunContext& context);

}  // namespace Tarnwick::Spindrop
