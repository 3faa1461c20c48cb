/*
 * Compares the current page's id with the game's page each frame and, only when the answer
 * changes, switches physics, controller and balls together. Because paused_ starts false, a run
 * that opens on another page is held by the first Update that finds a screen manager.
 */
#include "screens/HomeScreenPause.h"

#include "engine/io/StateWriter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "ui/ScreenManager.h"

namespace Tarnwick::Spindrop {

void HomeScreenPause::Update() {
    if (!ScreenManager::Exists()) return;
    ScreenManager& screens = *ScreenManager::Instance();
    bool away = screens.CurrentScreenId() != gameScreenId;
    if (away != paused_) SetPaused(away);
}

void HomeScreenPause::SetPaused(bool paused) {
    paused_ = paused;
    engine::Engine& engine = engine::Engine::Instance();
    engine.GetService<engine::PhysicsWorld>().SetPaused(paused);
    if (GameManager* controller = game.Get()) controller->SetEnabled(!paused);
    // Balls are looked up anew on each switch, so ones created since the last switch are included.
    // Resuming enables every ball found, whatever its state before.
    for (Sphere* ball : engine.GetScene().FindObjectsOfType<Sphere>(true)) ball->SetEnabled(!paused);  // drops under way wait too
}

void HomeScreenPause::DescribeState(engine::StateWriter& out) const { out.Field("paused", paused_); }

}  // namespace Tarnwick::Spindrop
