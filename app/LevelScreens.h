#pragma once
// The game's pages: the home page (the game, with a LEVELS button over it) and the level list,
// with the screen manager that switches them (and answers the back key) and the level progress
// the list shows.

#include "GameConfig.h"
#include "engine/scene/Scene.h"

namespace Tarnwick::Spindrop {

class GameManager;

/// Adds the two pages on the HUD canvas `hud` (below what is already drawn above them is
/// not moved: call before adding popups, or raise them after), the level progress of `game`
/// and the screen manager.
void AddLevelScreens(engine::Scene& scene, const GameConfig& config, engine::SceneObject& hud, GameManager& game);

}  // namespace Tarnwick::Spindrop
