#pragma once
// Told by a registered collider when its shape or trigger flag changes (Collider::Version grew),
// so the physics world rebuilds its copy without comparing every collider each frame.

namespace engine {

class Collider;

class ColliderListener {
public:
    virtual void ColliderChanged(Collider& collider) = 0;

protected:
    ~ColliderListener() = default;
};

}  // namespace engine
