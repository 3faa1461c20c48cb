#pragma once
// The phone's back key (Escape on desktop) closes the topmost popup that allows it.

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class BackKey : public engine::ComponentOf<BackKey> {
public:
    void Update() override;
};

}  // namespace Tarnwick::Spindrop
