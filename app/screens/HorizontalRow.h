#pragma once
// Lays the active children of a UI rectangle side by side, centred, with a fixed gap (the HUD's
// notch row, whose notches the controller adds and removes without placing them).

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class HorizontalRow : public engine::ComponentOf<HorizontalRow> {
public:
    float spacing = 0;  ///< canvas units between neighbours

    void LateUpdate() override;
};

}  // namespace Tarnwick::Spindrop
