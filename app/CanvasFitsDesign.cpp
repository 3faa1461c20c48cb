/*
 * Compares the aspect of the screen with that of the design and sets the match to 1 (height) or 0
 * (width). A 1080 by 1920 design (0.5625) on a 1536 by 2048 screen (0.75) gets 1.
 */
#include "CanvasFitsDesign.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"

namespace Tarnwick::Spindrop {

void CanvasFitsDesign::Update() {
    auto* canvas = GetComponent<engine::Canvas>();
    const engine::Screen& screen = engine::Engine::Instance().GetService<engine::Screen>();
    if (!canvas || screen.Width() <= 0 || screen.Height() <= 0) return;
    float screenAspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    float designAspect = canvas->referenceResolution.x / canvas->referenceResolution.y;
    canvas->matchWidthOrHeight = screenAspect > designAspect ? 1.0f : 0.0f;
}

}  // namespace Tarnwick::Spindrop
