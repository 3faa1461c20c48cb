/*
 * Builds the line from the game controller each frame and sets it only when it differs from the
 * last one. With no controller or active level, the old text stays.
 */
#include "screens/LevelToPlayLabel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

void LevelToPlayLabel::Update() {
    const GameManager* game = GameManager::Instance();
    if (!game || !game->activeLevel()) return;
    const std::string text = game->IsPlayingDaily() ? std::string("DAILY") : "LEVEL " + std::to_string(game->activeLevel()->LevelNumber);
    if (text == shown_) return;
    if (auto* label = GetSceneObject().GetComponent<engine::Text>()) label->SetText(text);
    shown_ = text;
}

}  // namespace Tarnwick::Spindrop
