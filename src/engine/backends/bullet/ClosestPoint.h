#pragma once
// The point of a shape nearest to a query point, as the sphere contacts use it. Backend-internal.

#include <btBulletDynamicsCommon.h>

namespace engine::backends {

/// The closest point of a shape to a point, both in the shape's space.
struct ClosestPoint {
    btVector3 point{0, 0, 0};   ///< on the surface
    btVector3 normal{0, 1, 0};  ///< unit, out of the shape toward the query point
    btScalar distance = 0;      ///< from the surface to the query point, negative inside
    bool onFace = true;         ///< on a face (or a smooth surface), not an edge or corner
};

}  // namespace engine::backends
