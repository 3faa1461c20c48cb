#pragma once
// Runs of ring pieces seen as one shape for sphere contacts. A circle maze's ring is hundreds of
// short straight pieces; a ball against it meets five or six of them at once, each a hull test,
// and the seams between them are edges it must be kept from catching on. The consecutive pieces
// of one ring make one arc: the solid between two circles about the z axis, two angles and two
// depths, grown to hold the pieces' flat faces. A ball meets one arc where it met a handful of
// pieces, and the arc has no seams. Ray tests still see the pieces. Backend-internal.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/backends/bullet/ClosestPoint.h"

namespace engine::backends {

/// The solid { inner <= r <= outer, from <= angle <= to, zLow <= z <= zHigh } about the z axis,
/// the angles turning counter-clockwise from `from` to `to` (a closed ring has no ends), inflated
/// by `margin` on every side as a hull's collision margin inflates it.
struct RingArc {
    btScalar inner = 0, outer = 0;  ///< radii (units of the shape's space)
    btScalar zLow = 0, zHigh = 0;
    btVector3 from{1, 0, 0}, to{1, 0, 0};  ///< unit directions of the end angles, z = 0
    btScalar degrees = 0;                  ///< the angle from `from` to `to`
    bool closed = false;                   ///< a whole ring, without ends
    btScalar margin = 0;

    /// The arc's closest point to `p` (exact, margin included).
    ClosestPoint Closest(const btVector3& p) const;
    /// Boxes that together hold the arc with its margin, one per stretch of at most
    /// kMaxRingBoxDegrees: one box round a long arc would hold much more than the arc.
    std::vector<std::pair<btVector3, btVector3>> Boxes() const;
};

/// The longest stretch of an arc under one box (degrees).
inline constexpr btScalar kMaxRingBoxDegrees = 30;

/// Arcs for the runs of ring pieces among the children of `compound`: eight-corner hulls whose
/// faces lie on two circles about the z axis, two rays from it and two depths, joined end to end
/// with their neighbours of the same radii and depths. `arcOf[i]` is the arc that stands for
/// child i, or -1 for a child that is not part of one (a lone ring piece stays itself).
std::vector<RingArc> FindRingArcs(const btCompoundShape& compound, std::vector<int>& arcOf);

}  // namespace engine::backends
