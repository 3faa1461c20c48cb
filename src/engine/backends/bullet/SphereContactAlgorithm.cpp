#include "engine/backends/bullet/SphereContactAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/backends/bullet/BulletShapes.h"
#include "engine/backends/bullet/ClosestPoint.h"
#include "engine/backends/bullet/FixedCompoundShape.h"

namespace engine::backends {

namespace {

/// False when the hull has no planes (then GJK decides) or is farther than `reach`.
bool ClosestOnHull(const PieceHullShape& hull, const btVector3& p, btScalar reach, ClosestPoint& out) {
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
            out.onFace = false;
        }
    }
    // The hull's collision margin belongs to its surface, as in Bullet's other tests.
    out.point += out.normal * hull.getMargin();
    out.distance -= hull.getMargin();
    return true;
}

void ClosestOnBox(const btBoxShape& box, const btVector3& p, ClosestPoint& out) {
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 clamped(btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()), btClamped(p.z(), -half.z(), half.z()));
    btVector3 offset = p - clamped;
    btScalar d2 = offset.length2();
    if (d2 > 0) {
        out.distance = btSqrt(d2);
        out.point = clamped;
        out.normal = offset / out.distance;
        out.onFace = (offset.x() != 0) + (offset.y() != 0) + (offset.z() != 0) == 1;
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

void ClosestOnSphere(const btSphereShape& sphere, const btVector3& p, ClosestPoint& out) {
    btScalar length = p.length();
    out.normal = length > SIMD_EPSILON ? p / length : btVector3(0, 1, 0);
    out.point = out.normal * sphere.getRadius();
    out.distance = length - sphere.getRadius();
}

/// Any other convex child: Bullet's general search, in world space.
bool ClosestByGjk(const btSphereShape& sphere, const btTransform& sphereWorld, const btConvexShape& child, const btTransform& childWorld,
                  btScalar reach, ClosestPoint& out) {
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
    out.onFace = false;  // not known
    return true;
}

/// Of the face planes of a hull with features or of a box, the one that the point going from
/// `from` to `to` (child space) stays farthest outside of, given for `from` (the foot of `from`
/// on it and the distance); false for other shapes. Each face plane holds the whole shape
/// behind it.
bool FarthestFace(const btCollisionShape& child, const btVector3& from, const btVector3& to, ClosestPoint& out) {
    btScalar best = -std::numeric_limits<btScalar>::max();
    auto consider = [&](const btVector3& normal, btScalar offset) {
        btScalar distance = normal.dot(from) - offset;
        btScalar clearance = std::min(distance, normal.dot(to) - offset);
        if (clearance <= best) return;
        best = clearance;
        out.normal = normal;
        out.distance = distance;
        out.point = from - normal * distance;
    };
    if (child.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(child).getHalfExtentsWithMargin();
        for (int axis = 0; axis < 3; ++axis)
            for (btScalar side : {btScalar(-1), btScalar(1)}) {
                btVector3 normal(0, 0, 0);
                normal[axis] = side;
                consider(normal, half[axis]);
            }
        return true;
    }
    if (child.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || child.getUserIndex() != PieceHullShape::kTag) return false;
    const auto& hull = static_cast<const PieceHullShape&>(child);
    for (int i = 0; i < hull.PlaneCount(); ++i) {
        const btVector4& q = hull.Planes()[i];
        consider(btVector3(q.x(), q.y(), q.z()), q.w() + hull.getMargin());  // the margin belongs to the surface
    }
    return hull.PlaneCount() > 0;
}

/// A contact the sphere may make with one piece within the step.
struct Candidate {
    int index;                // compound child index of the piece, -1 for a body of one shape
    btVector3 normal, point;  // world: out of the piece toward the sphere; on the piece's surface
    btScalar depth;           // gap now (negative: overlap)
    btScalar predicted;       // gap at the end of the step at the current velocities
};
constexpr int kMaxPoints = MANIFOLD_CACHE_SIZE;
/// Cosine of the angle within which two contact normals count as one wall's (about 25 degrees).
constexpr btScalar kSameWall = 0.9f;
/// Share of the sphere's radius by which its path over the step may dip below a plane and the
/// plane still count as clear of it: gravity draws a sphere resting on a face a little below
/// the face's plane within each step. A plane that cuts deeper into the path is no sign that
/// the sphere misses the piece, only a way out of an overlap, such as out through the side of
/// a piece into its neighbour.
constexpr btScalar kClearShare = 0.1f;

btManifoldPoint MakePoint(const btPersistentManifold& manifold, const Candidate& c) {
    const btCollisionObject* sphere = manifold.getBody0();
    const btCollisionObject* other = manifold.getBody1();
    btVector3 onSphere = c.point + c.normal * c.depth;
    btManifoldPoint point(sphere->getWorldTransform().invXform(onSphere), other->getWorldTransform().invXform(c.point), c.normal, c.depth);
    point.m_positionWorldOnA = onSphere;
    point.m_positionWorldOnB = c.point;
    point.m_combinedFriction = btManifoldResult::calculateCombinedFriction(sphere, other);
    point.m_combinedRestitution = btManifoldResult::calculateCombinedRestitution(sphere, other);
    point.m_combinedRollingFriction = btManifoldResult::calculateCombinedRollingFriction(sphere, other);
    point.m_combinedSpinningFriction = btManifoldResult::calculateCombinedSpinningFriction(sphere, other);
    point.m_partId0 = point.m_partId1 = -1;
    point.m_index0 = -1;
    point.m_index1 = c.index;
    return point;
}

/// Writes the candidates into the manifold, one point per piece: a piece that had a point keeps
/// its accumulated impulses, so the solver starts from last step's answer; points of pieces no
/// longer near go.
void StorePoints(btPersistentManifold& manifold, const Candidate* candidates, int count) {
    bool kept[kMaxPoints] = {};
    for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
        int index = manifold.getContactPoint(i).m_index1;
        int match = -1;
        for (int k = 0; k < count && match < 0; ++k)
            if (!kept[k] && candidates[k].index == index) match = k;
        if (match < 0) {
            manifold.removeContactPoint(i);  // moves the last point, already seen, into i
            continue;
        }
        kept[match] = true;
        int lifeTime = manifold.getContactPoint(i).getLifeTime();
        manifold.replaceContactPoint(MakePoint(manifold, candidates[match]), i);
        manifold.getContactPoint(i).m_lifeTime = lifeTime + 1;
    }
    for (int k = 0; k < count; ++k)
        if (!kept[k]) manifold.addManifoldPoint(MakePoint(manifold, candidates[k]));
}


/// One sphere against one body over one step: how the sphere moves in that body's frame, and
/// the pieces it comes nearest to by the end of the step, nearest first.
struct SphereStep {
    const btSphereShape& sphere;
    const btTransform& sphereWorld;
    const btTransform& otherWorld;
    btScalar radius;
    btScalar seconds;
    btVector3 relative;  // the sphere's velocity relative to the other body where it is
    btScalar margin;     // speculative: the gap the pair can close within the step
    btScalar reach;      // radius + margin
    btVector3 travel;    // the sphere's path over the step (world) if nothing stops it
    btVector3 center;    // the sphere's centre in the other body's frame
    Candidate best[kMaxPoints];
    int count = 0;
};

/// The closest point of a piece (`child`, or else `arc`, placed at `childWorld`) to the sphere's
/// centre at `p` (piece space), the sphere being shifted by `shift` (world) from where it is;
/// false when farther than `within`.
bool ClosestOnPiece(const SphereStep& step, const btCollisionShape* child, const RingArc* arc, const btTransform& childWorld,
                    const btVector3& p, const btVector3& shift, btScalar within, ClosestPoint& c) {
    if (arc) {
        c = arc->Closest(p);
        return true;
    }
    switch (child->getShapeType()) {
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            if (child->getUserIndex() == PieceHullShape::kTag && static_cast<const PieceHullShape*>(child)->HasFeatures())
                return ClosestOnHull(*static_cast<const PieceHullShape*>(child), p, within, c);
            break;
        case BOX_SHAPE_PROXYTYPE: ClosestOnBox(*static_cast<const btBoxShape*>(child), p, c); return true;
        case SPHERE_SHAPE_PROXYTYPE: ClosestOnSphere(*static_cast<const btSphereShape*>(child), p, c); return true;
        default:
            if (!child->isConvex()) return false;
    }
    const btTransform shifted(step.sphereWorld.getBasis(), step.sphereWorld.getOrigin() + shift);
    return ClosestByGjk(step.sphere, shifted, *static_cast<const btConvexShape*>(child), childWorld, within, c);
}

/// The gap between the sphere with its centre at `p` and the plane of `c`.
btScalar PlaneGap(const SphereStep& step, const ClosestPoint& c, const btVector3& p) { return (p - c.point).dot(c.normal) - step.radius; }

/// The contact is a plane that holds the piece behind it: the solver keeps the sphere's end of
/// the step on its outer side. The plane through the point nearest the sphere now (`now`) is
/// exact while that point is on a face, but a poor one when it is on an edge or corner the
/// sphere slides past: met edge first, a seam between two pieces of a smooth wall would stop the
/// sphere like a step, throw it off the wall and lend friction the force of that blow. So when
/// the sphere's path (`start` to `end`, piece space) cuts such a plane and a face plane of the
/// piece, or else the plane through the point nearest where the step would end, keeps the whole
/// path outside (the sphere does not reach the piece on it), the one that keeps it farthest
/// outside is taken. `face` and `then` hold the planes found other than `now`.
const ClosestPoint& ContactPlane(const SphereStep& step, const btCollisionShape* child, const RingArc* arc, const btTransform& childWorld,
                                 const btVector3& start, const btVector3& end, btScalar pathLength, const ClosestPoint& now,
                                 ClosestPoint& face, ClosestPoint& then) {
    const ClosestPoint* plane = &now;
    if (btScalar clearance = std::min(PlaneGap(step, now, start), PlaneGap(step, now, end)); !now.onFace && clearance < 0) {
        auto consider = [&](const ClosestPoint& c) {
            btScalar held = std::min(PlaneGap(step, c, start), PlaneGap(step, c, end));
            if (held <= clearance || held < -kClearShare * step.radius) return;
            clearance = held;
            plane = &c;
        };
        if (child && FarthestFace(*child, start, end, face)) consider(face);
        // Within reach: the end is no farther from the piece than the start plus the path.
        if (clearance < 0 && ClosestOnPiece(step, child, arc, childWorld, end, step.travel, step.reach + pathLength, then)) consider(then);
    } else if (arc && now.onFace) {
        // An arc's face curves: a sphere sliding along the inside of a ring would sink into it
        // by the bend under a plane taken where it starts. The same face's plane where the step
        // ends holds it there, as the flat face of the piece ahead did. (An end inside the arc
        // is nearest some other side: the plane where the sphere is now holds it.)
        if (ClosestOnPiece(step, child, arc, childWorld, end, step.travel, step.reach + pathLength, then) && then.onFace &&
            then.distance > 0 && then.normal.dot(now.normal) >= kSameWall && PlaneGap(step, then, end) < PlaneGap(step, now, end))
            plane = &then;
    }
    return *plane;
}

/// Keeps `candidate` among the few pieces the sphere closes on most, sorted by that. Neighbouring
/// pieces of one wall (a ring's segments) face nearly the same way: the one the sphere closes on
/// most stands for them, leaving room for the other walls of a corner.
void KeepCandidate(SphereStep& step, const Candidate& candidate) {
    Candidate* best = step.best;
    int& count = step.count;
    for (int k = 0; k < count; ++k) {
        if (best[k].normal.dot(candidate.normal) < kSameWall) continue;
        if (best[k].predicted <= candidate.predicted) return;
        for (int j = k; j + 1 < count; ++j) best[j] = best[j + 1];
        --count;
        break;
    }
    // A sorted insert into a handful.
    int at = count < kMaxPoints ? count++ : kMaxPoints;
    while (at > 0 && best[at - 1].predicted > candidate.predicted) {
        if (at < kMaxPoints) best[at] = best[at - 1];
        --at;
    }
    if (at < kMaxPoints) best[at] = candidate;
    assert(std::is_sorted(best, best + count, [](const Candidate& a, const Candidate& b) { return a.predicted < b.predicted; }));
}

/// One piece placed in the other body's frame at `placement`: a child shape, or else an arc of
/// ring pieces; `index` is its compound child index (arcs after the children), or -1.
void TestPiece(SphereStep& step, const btCollisionShape* child, const RingArc* arc, const btTransform& placement, int index) {
    const btTransform childWorld = step.otherWorld * placement;
    const btVector3 start = placement.invXform(step.center);
    ClosestPoint now;
    if (!ClosestOnPiece(step, child, arc, childWorld, start, btVector3(0, 0, 0), step.reach, now) || now.distance - step.radius >= step.margin)
        return;
    const btVector3 path = childWorld.getBasis().transpose() * step.travel;
    const btVector3 end = start + path;
    ClosestPoint face, then;
    const ClosestPoint& plane = ContactPlane(step, child, arc, childWorld, start, end, path.length(), now, face, then);
    const btScalar depth = PlaneGap(step, plane, start);
    const btVector3 normal = childWorld.getBasis() * plane.normal;
    // Contact normals are unit: the solver scales its impulses by them.
    assert(std::fabs(normal.length2() - 1) < 1e-3f);
    Candidate candidate{index, normal, childWorld(start - plane.normal * (depth + step.radius)), depth, 0};
    candidate.predicted = depth + step.relative.dot(normal) * step.seconds;
    KeepCandidate(step, candidate);
}

/// The children of a compound near the sphere, each arc once however many boxes lie under it.
void TestCompound(SphereStep& step, const btCompoundShape& compound) {
    const int children = compound.getNumChildShapes();
    const FixedCompoundShape* fixed =
        compound.getUserIndex() == FixedCompoundShape::kTag ? static_cast<const FixedCompoundShape*>(&compound) : nullptr;
    // A sphere is near a few arcs at most.
    int arcsTested[kMaxPoints * 2], arcCount = 0;
    auto testChild = [&](int index) {
        if (index < children) {
            TestPiece(step, compound.getChildShape(index), nullptr, compound.getChildTransform(index), index);
            return;
        }
        if (std::find(arcsTested, arcsTested + arcCount, index) != arcsTested + arcCount) return;
        if (arcCount < kMaxPoints * 2) arcsTested[arcCount++] = index;
        TestPiece(step, nullptr, &fixed->Arc(index - children), btTransform::getIdentity(), index);
    };
    if (const btDbvt* tree = fixed ? &fixed->ContactTree() : compound.getDynamicAabbTree(); tree && tree->m_root) {
        btDbvtVolume bounds = btDbvtVolume::FromCR(step.center, step.reach);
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
        for (int i = 0; i < children; ++i) testChild(i);
    }
}

}  // namespace

SphereContactAlgorithm::SphereContactAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool sphereSecond)
    : btActivatingCollisionAlgorithm(info, body0, body1), sphereSecond_(sphereSecond) {
    const btCollisionObject* sphere = sphereSecond ? body1->getCollisionObject() : body0->getCollisionObject();
    const btCollisionObject* other = sphereSecond ? body0->getCollisionObject() : body1->getCollisionObject();
    manifold_ = m_dispatcher->getNewManifold(sphere, other);
    restingThreshold_ = manifold_->getContactBreakingThreshold();
}

SphereContactAlgorithm::~SphereContactAlgorithm() { m_dispatcher->releaseManifold(manifold_); }

void SphereContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                               const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereWrap = sphereSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* otherWrap = sphereSecond_ ? body0 : body1;
    const auto& sphere = *static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const btCollisionShape& other = *otherWrap->getCollisionShape();
    const btTransform& sphereWorld = sphereWrap->getWorldTransform();
    const btTransform& otherWorld = otherWrap->getWorldTransform();
    const btCollisionObject* sphereObject = manifold_->getBody0();
    const btCollisionObject* otherObject = manifold_->getBody1();
    result->setPersistentManifold(manifold_);

    const btScalar seconds = dispatchInfo.m_timeStep;
    // The sphere's velocity relative to the other body where it is (that body's shift and turn).
    btVector3 relative(0, 0, 0);
    if (const btRigidBody* a = btRigidBody::upcast(sphereObject)) relative = a->getLinearVelocity();
    if (const btRigidBody* b = btRigidBody::upcast(otherObject))
        relative -= b->getVelocityInLocalPoint(sphereWorld.getOrigin() - otherWorld.getOrigin());
    const btScalar margin = restingThreshold_ + relative.length() * seconds;
    manifold_->setContactBreakingThreshold(margin);
    SphereStep step{sphere, sphereWorld, otherWorld, sphere.getRadius(), seconds, relative, margin, sphere.getRadius() + margin,
                    relative * seconds, otherWorld.invXform(sphereWorld.getOrigin()), {}, 0};

    if (other.isCompound())
        TestCompound(step, static_cast<const btCompoundShape&>(other));
    else
        TestPiece(step, &other, nullptr, btTransform::getIdentity(), -1);
    StorePoints(*manifold_, step.best, step.count);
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
