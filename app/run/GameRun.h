#pragma once
// The game as `spindrop` runs it: the designer values from the game config, the scene, and,
// with --autoplay, the bot and its report.

#include "bot/AutoplayPlayer.h"
#include "run/Runner.h"

namespace Tarnwick::Spindrop {

/// Exit code of a run whose game config is missing or not valid.
inline constexpr int kExitBadConfig = 2;

class AutoplayReport;
class GameManager;

/// Adds the autoplay bot (AutoplayBot.h) and its report to the scene of `game`; returns the
/// report; `player` is who it plays as.
AutoplayReport& AddAutoplay(engine::Engine& engine, GameManager& game, AutoplayPlayer player = AutoplayPlayer::Planner);

/// Scene composer of the game (see SceneComposer).
void ComposeGame(engine::Engine& engine, RunContext& context);

}  // namespace Tarnwick::Spindrop
