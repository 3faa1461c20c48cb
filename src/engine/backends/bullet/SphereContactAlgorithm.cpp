#include "engine/backends/bullet/SphereContactAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <limits>

#include "engine/backends/bullet/BulletShapes.h"

namespace engine::backends {

namespace {

/// The closest point of a child shape to a point, both in the child's space.
struct Closest {
    btVector3 point{0, 0, 0};   ///< on the surface
    btVector3 normal{0, 1, 0};  ///< unit, out of the shape toward the query point
    btScalar distance = 0;      ///< from the surface to the query point, negative inside
};

/// False when the hull has no planes (then GJK decides) or is farther than `reach`.
bool ClosestOnHull(const PieceHullShape& hull, const btVector3& p, btScalar reach, Closest& out) {
    const btVector4* planes = hull.Planes();
    const int planeCount = hull.PlaneCount();
    auto signedDistance = [](const btVector4& q, const btVector3& x) { return q.x() * x.x() + q.y() * x.y() + q.z() * x.z() - q.w(); };
    btScalar deepest = -std::numeric_limits<btScalar>::max();
    btScalar above[PieceHullShape::kMaxPlanes];
    int face = 0;
    for (int i = 0; i < planeCount; ++i) {
        btScalar s = above[i] = signedDistance(planes[i], p);
        if (s > deepest) {
            deepest = s;
            face = i;
        }
    }
    out.distance = deepest - hull.getMargin();
    if (out.distance >= reach) return false;  // the hull is no nearer than its farthest face plane
    auto normalOf = [](const btVector4& q) { return btVector3(q.x(), q.y(), q.z()); };
    if (deepest <= 0) {
        // Inside: out through the nearest face.
        out.normal = normalOf(planes[face]);
        out.point = p - out.normal * deepest;
        out.distance = deepest;
    } else {
        // Outside: the projection onto a face if it lands on the hull, else the nearest edge.
        btVector3 projected = p - normalOf(planes[face]) * deepest;
        const btScalar tolerance = 1e-5f * (1 + deepest);
        bool onHull = true;
        for (int i = 0; i < planeCount && onHull; ++i)
            if (signedDistance(planes[i], projected) > tolerance) onHull = false;
        if (onHull) {
            out.point = projected;
            out.normal = normalOf(planes[face]);
            out.distance = deepest;
        } else {
            // Only an edge of a face that the point is outside of can be nearest.
            btScalar best = std::numeric_limits<btScalar>::max();
            for (int i = 0; i < hull.EdgeCount(); ++i) {
                if (above[hull.EdgeFace(i, 0)] <= 0 && above[hull.EdgeFace(i, 1)] <= 0) continue;
                const btVector4& v = hull.EdgeVector(i);
                btVector3 along(v.x(), v.y(), v.z());
                const btVector3& start = hull.EdgeStart(i);
                btVector3 q = start + along * btClamped(along.dot(p - start) * v.w(), btScalar(0), btScalar(1));
                btScalar d2 = (p - q).length2();
                if (d2 < best) {
                    best = d2;
                    out.point = q;
                }
            }
            out.distance = btSqrt(best);
            out.normal = out.distance > SIMD_EPSILON ? (p - out.point) / out.distance : normalOf(planes[face]);
        }
    }
    // The hull's collision margin belongs to its surface, as in Bullet's other tests.
    out.point += out.normal * hull.getMargin();
    out.distance -= hull.getMargin();
    return true;
}

void ClosestOnBox(const btBoxShape& box, const btVector3& p, Closest& out) {
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 clamped(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()), btClamped(p.z(), -half.z(), half.z()));
    btVector3 offset = p - clamped;
    btScalar d2 = offset.length2();
    if (d2 > 0) {
        out.distance = btSqrt(d2);
        out.point = clamped;
        out.normal = offset / out.distance;
        return;
    }
    // Inside: out through the nearest face.
    btVector3 gap = half - p.absolute();
    int axis = gap.x() <= gap.y() && gap.x() <= gap.z() ? 0 : (gap.y() <= gap.z() ? 1 : 2);
    out.normal = btVector3(0, 0, 0);
    out.normal[axis] = p[axis] < 0 ? -1 : 1;
    out.point = p;
    out.point[axis] = half[axis] * out.normal[axis];
    out.distance = -gap[axis];
}

void ClosestOnSphere(const btSphereShape& sphere, const btVector3& p, Closest& out) {
    btScalar length = p.length();
    out.normal = length > SIMD_EPSILON ? p / length : btVector3(0, 1, 0);
    out.point = out.normal * sphere.getRadius();
    out.distance = length - sphere.getRadius();
}

/// Any other convex child: Bullet's general search, in world space.
bool ClosestByGjk(const btSphereShape& sphere, const btTransform& sphereWorld, const btConvexShape& child, const btTransform& childWorld,
                  btScalar reach, Closest& out) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&sphere, &child, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = sphereWorld;
    input.m_transformB = childWorld;
    input.m_maximumDistanceSquared = reach * reach;
    btPointCollector collector;
    gjk.getClosestPoints(input, collector, nullptr);
    if (!collector.m_hasResult) return false;
    // Reported in world space on the child; returned in the child's space.
    out.normal = childWorld.getBasis().transpose() * collector.m_normalOnBInWorld;
    out.point = childWorld.invXform(collector.m_pointInWorld);
    out.distance = collector.m_distance + sphere.getRadius();
    return true;
}

}  // namespace

SphereContactAlgorithm::SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool sphereSecond)
    : btActivatingCollisionAlgorithm(info, body0, body1), sphereSecond_(sphereSecond) {
    const btCollisionObject* sphere = sphereSecond ? body1->getCollisionObject() : body0->getCollisionObject();
    const btCollisionObject* other = sphereSecond ? body0->getCollisionObject() : body1->getCollisionObject();
    manifold_ = m_dispatcher->getNewManifold(sphere, other);
}

SphereContactAlgorithm::~SphereContactAlgorithm() { m_dispatcher->releaseManifold(manifold_); }

void SphereContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo&, btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereWrap = sphereSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = sphereSecond_ ? body0 : body1;
    const auto& sphere = *static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const btCollisionShape& other = *otherWrap->getCollisionShape();
    const btTransform& sphereWorld = sphereWrap->getWorldTransform();
    const btTransform& otherWorld = otherWrap->getWorldTransform();
    result->setPersistentManifold(manifold_);

    const btScalar radius = sphere.getRadius();
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    const btScalar reach = radius + threshold;
    const btVector3 center = otherWorld.invXform(sphereWorld.getOrigin());

    // One shape placed in the other body's frame; `index` is its compound child index, or -1.
    auto test = [&](const btCollisionShape* child, const btTransform& placement, int index) {
        btVector3 p = placement.invXform(center);
        Closest c;
        switch (child->getShapeType()) {
            case CONVEX_HULL_SHAPE_PROXYTYPE:
                if (child->getUserIndex() == PieceHullShape::kTag && static_cast<const PieceHullShape*>(child)->HasFeatures()) {
                    if (!ClosestOnHull(*static_cast<const PieceHullShape*>(child), p, reach, c)) return;
                    break;
                }
                if (!ClosestByGjk(sphere, sphereWorld, *static_cast<const btConvexShape*>(child), otherWorld * placement, reach, c)) return;
                break;
            case BOX_SHAPE_PROXYTYPE: ClosestOnBox(*static_cast<const btBoxShape*>(child), p, c); break;
            case SPHERE_SHAPE_PROXYTYPE: ClosestOnSphere(*static_cast<const btSphereShape*>(child), p, c); break;
            default:
                if (!child->isConvex()) return;
                if (!ClosestByGjk(sphere, sphereWorld, *static_cast<const btConvexShape*>(child), otherWorld * placement, reach, c)) return;
        }
        btScalar depth = c.distance - radius;
        if (depth >= threshold) return;
        btTransform childWorld = otherWorld * placement;
        if (sphereSecond_)
            result->setShapeIdentifiersA(-1, index);
        else
            result->setShapeIdentifiersB(-1, index);
        result->addContactPoint(childWorld.getBasis() * c.normal, childWorld(c.point), depth);
    };

    if (!other.isCompound()) {
        test(&other, btTransform::getIdentity(), -1);
        if (manifold_->getNumContacts()) result->refreshContactPoints();
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(other);
    auto testChild = [&](int index) { test(compound.getChildShape(index), compound.getChildTransform(index), index); };
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
        btDbvtVolume bounds = btDbvtVolume::FromCR(center, reach);
        // Plain recursion: the tree of a maze is about a dozen levels deep.
        auto visit = [&](auto& self, const btDbvtNode* node) -> void {
            if (!Intersect(node->volume, bounds)) return;
            if (node->isleaf()) {
                testChild(node->dataAsInt);
                return;
            }
            self(self, node->childs[0]);
            self(self, node->childs[1]);
        };
        visit(visit, tree->m_root);
    } else {
        for (int i = 0; i < compound.getNumChildShapes(); ++i) testChild(i);
    }
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* SphereContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                                   const btCollisionObjectWrapper* body0,
                                                                                   const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereContactAlgorithm));
    return new (memory) SphereContactAlgorithm(info, body0, body1, m_swapped);
}

void SphereContactAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& sphereFirst, CreateFunc& sphereSecond) {
    sphereFirst.m_swapped = false;
    sphereSecond.m_swapped = true;
    for (int other : {COMPOUND_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, other, &sphereFirst);
        dispatcher.registerCollisionCreateFunc(other, SPHERE_SHAPE_PROXYTYPE, &sphereSecond);
    }
}

}  // namespace engine::backends
