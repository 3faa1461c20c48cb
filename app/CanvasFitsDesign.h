#pragma once
// Keeps the whole designed layout (the canvas's reference resolution) on screen whatever the
// screen's shape: a screen narrower than the design scales the UI with its width, a wider one
// (a tablet, a landscape window) with its height, so nothing designed for a tall phone runs off
// a square or landscape screen.

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class CanvasFitsDesign : public engine::ComponentOf<CanvasFitsDesign> {
public:
    /// Picks width or height matching on the canvas of this object for the current screen.
    void Update() override;
};

}  // namespace Tarnwick::Spindrop
