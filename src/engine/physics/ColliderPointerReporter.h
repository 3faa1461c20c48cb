#pragma once
// Pointer enter / over / exit reports on colliders. Each frame, after physics has stepped, a
// ray of the main camera through the pointer finds the collider it points at; the components
// of that collider's scene object get OnPointerEnter when the pointer starts pointing at it,
// OnPointerOver on every frame it does (the first one included) and OnPointerExit when it
// stops. Triggers are seen through; a pointer outside the main camera's viewport points at
// nothing.

#include "engine/physics/Collider.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Service.h"

namespace engine {

class ColliderPointerReporter : public Service {
public:
    /// The collider the pointer points at since the last frame, or nullptr.
    Collider* Current() const { return current_.Get(); }

    int Priority() const override { return 10; }  // after the physics step
    void Simulate(float deltaTime) override;

private:
    Handle<Collider> current_;
};

}  // namespace engine
