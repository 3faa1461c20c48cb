#pragma once
// Bullet shapes made from collider geometry. Backend-internal.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"

namespace engine::backends {

/// A convex hull that also knows its face planes and edges when it has few corners (a wall
/// piece has eight), so that a ball can be tested against it exactly and cheaply instead of by
/// the general GJK search (see SphereContactAlgorithm). The features are kept inside the shape
/// object: a ball's test then touches a few neighbouring cache lines, not scattered blocks.
ATTRIBUTE_ALIGNED16(class) PieceHullShape : public btConvexHullShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    /// Hulls of at most this many distinct points get planes and edges.
    static constexpr int kMaxFeaturePoints = 16;
    static constexpr int kMaxPlanes = 2 * kMaxFeaturePoints - 4;
    static constexpr int kMaxEdges = 3 * kMaxFeaturePoints - 6;
    /// Tag in btCollisionShape::getUserIndex() that marks a PieceHullShape.
    static constexpr int kTag = 0x5e1d;

    /// The hull of distinct `points`; with `triangles` (indices into them) of a closed convex
    /// mesh over them, its faces are read from those instead of searched for.
    explicit PieceHullShape(const std::vector<btVector3>& points, const std::vector<int>* triangles = nullptr);

    /// Whether planes and edges are known (few, non-coplanar points).
    bool HasFeatures() const { return planeCount_ > 0; }
    /// Face planes: unit outward normal in xyz, offset in w (n . x <= w inside).
    const btVector4* Planes() const { return planes_; }
    int PlaneCount() const { return planeCount_; }
    /// Edge `i` runs from EdgeStart(i) along EdgeVector(i) (w: 1 / its squared length) and
    /// joins faces EdgeFace(i, 0) and EdgeFace(i, 1).
    int EdgeCount() const { return edgeCount_; }
    const btVector3& EdgeStart(int i) const { return corners_[edges_[i][0]]; }
    const btVector4& EdgeVector(int i) const { return edgeVectors_[i]; }
    int EdgeFace(int i, int side) const { return edgeFaces_[i][side]; }

private:
    btVector4 planes_[kMaxPlanes];
    btVector3 corners_[kMaxFeaturePoints];
    btVector4 edgeVectors_[kMaxEdges];
    std::uint8_t edges_[kMaxEdges][2];
    std::uint8_t edgeFaces_[kMaxEdges][2];
    int planeCount_ = 0, edgeCount_ = 0;
};

/// The convex hull of `points` (duplicates removed), with the small hull margin; nullptr
/// without points.
std::unique_ptr<PieceHullShape> MakeHull(std::vector<btVector3> points);

/// The convex hull of a mesh (vertices and triangles as three indices each) whose vertices are
/// placed at `a * v + offset`, with the small hull margin; a wall piece's faces come from its
/// triangles. nullptr without vertices.
std::unique_ptr<PieceHullShape> MakeMeshHull(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
                                             const btMatrix3x3& a, const btVector3& offset);

/// Largest distance from the origin of a corner of the box [min, max].
float FarthestCorner(const btVector3& min, const btVector3& max);

}  // namespace engine::backends
