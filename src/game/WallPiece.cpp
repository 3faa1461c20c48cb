/*
 * Forwards pointer events to whichever callbacks are set, and hands materials to the renderer that
 * Start looks up once. SetMaterial depends on that handle and does nothing when it yields no
 * renderer.
 */
#include "game/WallPiece.h"

#include "engine/render/MeshRenderer.h"

namespace Tarnwick::Spindrop {

void WallPiece::Start() { meshRenderer = engine::Handle<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>()); }

void WallPiece::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetMaterial(std::move(material));
}

void WallPiece::OnPointerEnter() {
    if (OnMouseEnterPiece) OnMouseEnterPiece(*this);
}

void WallPiece::OnPointerOver() {
    if (OnMouseOverPiece) OnMouseOverPiece(*this);
}

void WallPiece::OnPointerExit() {
    if (OnMouseExitPiece) OnMouseExitPiece(*this);
}

}  // namespace Tarnwick::Spindrop
