#pragma once
// The ball: a physics body that rolls inside its level object, and that drops to the next level
// object along a straight line, in 0.75 seconds, once it has left its maze.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
struct Material;
}

namespace Tarnwick::Spindrop {

class Sphere : public engine::ComponentOf<Sphere> {
public:
    static constexpr float kDropSeconds = 0.75f;

    bool isAnimating = false;
    engine::Vector3 fromPos, toPos;   ///< world positions of the drop
    float timer = 0;                  ///< seconds since the drop started, held at most kDropSeconds
    std::function<void()> finishedCallback;
    std::int32_t Index = 0;           ///< position in the controller's ball list when spawned
    std::int32_t LevelObjIndex = 0;   ///< level object the ball was spawned into

    /// Sets the material of the ball's mesh renderer.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    /// A live physics ball again: collider enabled, body dynamic.
    void ResetObj();
    /// Starts the drop to world position `toPosition`; `finished` (may be empty) runs when it ends.
    void AnimateTo(const engine::Vector3& toPosition, std::function<void()> finished);

    void Update() override;
    void DescribeState(engine::StateWriter& out) const override;
};

}  // namespace Tarnwick::Spindrop
