#pragma once
// A box collider: a box of the given edge lengths around a centre, aligned with the object's
// local axes.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    /// Edge lengths (local units, scaled with the object); (1, 1, 1) by default.
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);
    /// Centre in the object's local space (local units).
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);

    ColliderGeometry Geometry() const override;
    void DescribeState(StateWriter& out) const override;

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_;
};

}  // namespace engine
