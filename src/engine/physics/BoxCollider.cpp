/*
 * Holds a box's size and centre and hands them out as collider geometry; each setter reports the
 * change through MarkChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/io/StateWriter.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    MarkChanged();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    MarkChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center_;
    // A size of (-2, 1, 1) gives a box 2 by 1 by 1, while size_ keeps the sign.
    g.size = {std::abs(size_.x), std::abs(size_.y), std::abs(size_.z)};
    return g;
}

void BoxCollider::DescribeState(StateWriter& out) const {
    out.Field("size", size_);
    out.Field("center", center_);
    Collider::DescribeState(out);
}

}  // namespace engine
