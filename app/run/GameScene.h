#pragma once
// The game's scene, as an editor would hold it: camera and light, the HUD canvas, the templates
// (ball, cylinder, floating score text, notch), the materials, the sound catalogue, and the
// managers with their designer values from the game config.

#include <string_view>

#include "config/GameConfig.h"
#include "engine/scene/Engine.h"

namespace Tarnwick::Spindrop {

class GameManager;

/// Builds the game scene from `config`; returns its controller (already created).
GameManager& ComposeGameScene(engine::Engine& engine, const GameConfig& config);

/// Where the open level-complete popup's NEXT button is (screen pixels, y up); false when no
/// popup is open. The autoplay bot taps there.
bool LevelCompleteButton(engine::Vector2& pixels);

/// Where the button at `path` (below the popup's object) of an open popup is (screen pixels,
/// y up); false when no open popup has one.
bool PopupButton(std::string_view path, engine::Vector2& pixels);

}  // namespace Tarnwick::Spindrop
