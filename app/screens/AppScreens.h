#pragma once
// The game's pages, as an editor would hold them: the home page (title, PLAY, settings, a
// background drifting between the palette's colours), the game page (the HUD, back and settings
// buttons, room for the banner and the safe area, the first-run hint), the screen manager that shows them,
// and the settings popup.

#include "config/GameConfig.h"
#include "engine/scene/Scene.h"
#include "ui/Screen.h"

namespace Tarnwick::Tessary {
class SettingsPopup;
}

namespace Tarnwick::Spindrop {

class GameManager;

/// Page ids.
inline constexpr const char* kHomeScreenId = "main";
inline constexpr const char* kGameScreenId = "game";

/// The game page under `canvas`: a full-screen rectangle kept inside the safe area and clear of
/// the banner, with a back button in its top-left corner; the HUD goes on it.
Screen& AddGameScreen(engine::Scene& scene, const GameConfig& config, engine::SceneObject& canvas);
/// The home page under `canvas`, on top of the game page.
Screen& AddHomeScreen(engine::Scene& scene, const GameConfig& config, engine::SceneObject& canvas);
/// Gives the home page's turning maze the picture of the first maze of the level to be played.
void SetHomeMaze(Screen& home, GameManager& game);
/// The hint of level 1 on the game page, watching `game`.
void AddFirstRunHint(engine::Scene& scene, const GameConfig& config, Screen& gamePage, GameManager& game);
/// The screen manager with both pages, home first, and the pause of the game while home is up.
void AddScreenManager(engine::Scene& scene, Screen& home, Screen& gamePage, GameManager& game);
/// The settings popup under `canvas` (registered by the caller under "settings").
Tessary::SettingsPopup& AddSettingsPopup(engine::Scene& scene, const GameConfig& config, engine::SceneObject& canvas);

/// Where the home page's PLAY button is (screen pixels, y up); false unless the home page is up.
/// The autoplay bot taps there.
bool HomePlayButton(engine::Vector2& pixels);

}  // namespace Tarnwick::Spindrop
