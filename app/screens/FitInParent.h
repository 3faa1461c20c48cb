#pragma once
// Shrinks a UI element (never grows it) so that it fits inside its parent with a margin: a card
// designed for a tall phone screen still fits a landscape or square one.

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class FitInParent : public engine::ComponentOf<FitInParent> {
public:
    float margin = 40;  ///< canvas units kept free on every side

    /// Sets the local scale from the sizes of this frame.
    void LateUpdate() override;
};

}  // namespace Tarnwick::Spindrop
