#pragma once
// The level list page, reached from the home page's LEVELS button, with the level progress it
// shows.

#include "config/GameConfig.h"
#include "engine/scene/Scene.h"
#include "ui/Screen.h"

namespace Tarnwick::Spindrop {

class GameManager;

/// Adds the level list page under `canvas` (above what is there: raise popups after it), a
/// LEVELS button on `home`, the level progress of `game`, and the page to the screen manager.
void AddLevelScreens(engine::Scene& scene, const GameConfig& config, engine::SceneObject& canvas, Screen& home, GameManager& game);

}  // namespace Tarnwick::Spindrop
