#pragma once
// A sphere collider: a ball of the given radius around a centre in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    /// Radius (local units; the world radius grows with the object's largest scale); 0.5 by default.
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// Centre in the object's local space (local units).
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderGeometry Geometry() const override;
    void DescribeState(StateWriter& out) const override;

private:
    float radius_ = 0.5f;
    Vector3 center_;
};

}  // namespace engine
