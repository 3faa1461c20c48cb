/*
 * Passes an Escape press on to the popup manager, and drops it when no manager exists.
 */
#include "BackKey.h"

#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {

void BackKey::Update() {
    if (!engine::Engine::Instance().GetService<engine::Input>().GetKeyDown(engine::Key::Escape)) return;
    if (PopupManager::Exists()) PopupManager::Instance()->CloseActivePopup();
}

}  // namespace Tarnwick::Spindrop
