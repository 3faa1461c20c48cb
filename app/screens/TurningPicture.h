#pragma once
// Turns its UI rectangle slowly about its centre, for as long as it is shown (the maze behind
// the home page's title).

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class TurningPicture : public engine::ComponentOf<TurningPicture> {
public:
    float degreesPerSecond = 6;  ///< counter-clockwise for positive values

    void Update() override;
};

}  // namespace Tarnwick::Spindrop
