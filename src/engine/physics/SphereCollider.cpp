#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/io/StateWriter.h"

namespace engine {

// Holds a sphere's radius and centre, calls MarkChanged after each set, and builds a fresh
// ColliderGeometry whenever one is asked for.
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    MarkChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center_;
    // A radius of -2 gives a geometry radius of 2; Radius and DescribeState still report -2.
    g.radius = std::abs(radius_);
    return g;
}

void SphereCollider::DescribeState(StateWriter& out) const {
    out.Field("radius", radius_);
    out.Field("center", center_);
    Collider::DescribeState(out);
}

}  // namespace engine
