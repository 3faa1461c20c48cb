#pragma once
// The ball-exit trigger: six surround every level object and report a ball of their own level
// object that enters them.

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class Sphere;

class OutsideCollider : public engine::ComponentOf<OutsideCollider> {
public:
    std::int32_t LevelObjIndex = 0;                 ///< level object this trigger belongs to
    std::function<void(Sphere&)> OnSphereCollided;  ///< told about a ball of that level object

    void OnTriggerEnter(engine::Collider& other) override;
    void DescribeState(engine::StateWriter& out) const override;
};

}  // namespace Tarnwick::Spindrop
