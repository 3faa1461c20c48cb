#pragma once
// The daily maze in the app: its DAILY button on the home page (the day's date and the streak),
// the stack made with the game's designer values, and the daily's popup (made with the scene's
// other popups, see GameScene.cpp).

#include <optional>

#include "config/GameConfig.h"
#include "engine/scene/Scene.h"
#include "game/CalendarDay.h"
#include "ui/Screen.h"

namespace Tarnwick::Spindrop {

class DailyMaze;
class GameManager;

/// The daily maze of `game`, with its button on `home`. PLAY on the home page goes back to the
/// main game, leaving a daily under way.
DailyMaze& AddDailyMaze(engine::Scene& scene, const GameConfig& config, Screen& home, GameManager& game);

/// Plays `day`'s daily at the first frame instead of today's, with the game page shown.
void PlayDailyAtStart(engine::Scene& scene, DailyMaze& daily, CalendarDay day);

}  // namespace Tarnwick::Spindrop
