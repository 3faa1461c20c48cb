#pragma once
// Base of the collider components. A collider takes part in physics while it is enabled and its
// object is active; a trigger reports what enters it instead of blocking.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/base/Math.h"

namespace engine {

class ColliderListener;
class Mesh;
class Rigidbody;

/// The shape a collider asks for, in its object's local space (before the object's scale).
struct ColliderGeometry {
    enum class Kind { Sphere, Box, Hull } kind = Kind::Sphere;
    Vector3 center;              ///< centre of the sphere or box (local units)
    float radius = 0;            ///< sphere radius (local units)
    Vector3 size;                ///< box edge lengths (local units)
    const Mesh* mesh = nullptr;  ///< hull: the mesh whose vertices span it; nullptr for none
};

class Collider : public Component {
public:
    Collider() = default;
    /// A copy has the settings, not the registration: it tells no listener.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), version_(other.version_) {}

    /// A trigger reports colliders that start to overlap it and blocks nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    /// The Rigidbody on this collider's own scene object, or nullptr (the collider then follows
    /// its scene object as a kinematic body).
    Rigidbody* AttachedRigidbody() const;

    /// The shape to simulate, in the object's local space (sizes taken as absolute values).
    virtual ColliderGeometry Geometry() const = 0;
    /// Grows whenever Geometry() or the trigger flag may have changed.
    std::uint64_t Version() const { return version_; }

    void OnEnable() override;
    void OnDisable() override;
    void DescribeState(StateWriter& out) const override;

    /// Internal: the physics world listens to the colliders it holds (nullptr: none).
    void SetListener(ColliderListener* listener) { listener_ = listener; }

protected:
    /// Call after a change of the shape so the physics world rebuilds it.
    void MarkChanged();

private:
    bool isTrigger_ = false;
    std::uint64_t version_ = 1;
    ColliderListener* listener_ = nullptr;
};

}  // namespace engine
