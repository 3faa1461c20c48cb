/*
 * Takes settled bodies out of the Bullet simulation and finds out when they are needed again.
 * PutToRest makes a body kinematic and massless, so contacts cannot move it, and RestingDispatcher
 * skips its pairs with other immovable bodies. As a hit would not stir such a body, WakeApproached
 * looks ahead for active movers and WakeTouching looks for neighbours of a given body. Both search
 * the broadphase pairs and leave the waking itself to the caller's callback.
 */
#include "engine/backends/bullet/BodyRest.h"

#include <utility>
#include <vector>

namespace engine::backends {

namespace {

/// Where a body is and how far its shape reaches from there.
struct Bound {
    btVector3 center;
    btScalar radius;
};

/// A ball's own sphere; any other shape's sphere about its box.
Bound BoundOf(const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    // Treated like other shapes, a ball would get the sphere about its bounding box, about 1.73
    // times its radius, and would seem to touch things too early.
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return {object.getWorldTransform().getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()};
    btVector3 center;
    btScalar radius;
    shape.getBoundingSphere(center, radius);
    return {object.getWorldTransform()(center), radius};
}

/// Gap (world units) within which two bodies count as touching: Bullet's contact threshold.
constexpr btScalar kTouchGap = 0.02f;

}  // namespace

void PutToRest(btRigidBody& body) {
    const btVector3 zero(0, 0, 0);
    body.setLinearVelocity(zero);
    body.setAngularVelocity(zero);
    body.clearForces();
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, zero);
    body.updateInertiaTensor();
    // Bullet derives a kinematic body's velocity from the step between its interpolation and world
    // transforms, so equal ones leave no motion behind.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setInterpolationLinearVelocity(zero);
    body.setInterpolationAngularVelocity(zero);
    // Forced, because setActivationState does nothing on a body whose deactivation is disabled.
    body.forceActivationState(ISLAND_SLEEPING);
}

bool RestingDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    auto liesOn = [](const btCollisionObject* resting, const btCollisionObject* other) {
        // A body put to rest is kinematic itself, so two of them in contact are skipped too.
        // Objects without contact response, such as triggers, still go on to Bullet's own test.
        return IsResting(*resting) && other->isStaticOrKinematicObject() && other->hasContactResponse();
    };
    if (liesOn(body0, body1) || liesOn(body1, body0)) return false;
    return btCollisionDispatcher::needsCollision(body0, body1);
}

namespace {

/// Each pair of `pairs` with a resting body, the resting one first.
template <typename Visit>
void ForRestingPairs(btOverlappingPairCache& pairs, const Visit& visit) {
    const btBroadphasePairArray& all = pairs.getOverlappingPairArray();
    for (int i = 0; i < all.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(all[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(all[i].m_pProxy1->m_clientObject);
        // When both bodies rest, the pair is visited once, with the second one first.
        if (IsResting(*b)) std::swap(a, b);
        if (IsResting(*a)) visit(*btRigidBody::upcast(a), *b);
    }
}

}  // namespace

void WakeApproached(btOverlappingPairCache& pairs, btScalar seconds, const std::function<void(btRigidBody&)>& wake) {
    ForRestingPairs(pairs, [&](btRigidBody& resting, const btCollisionObject& other) {
        const btRigidBody* mover = btRigidBody::upcast(&other);
        if (!mover || mover->isStaticOrKinematicObject() || !mover->isActive() || !IsResting(resting)) return;
        const Bound rest = BoundOf(resting), near = BoundOf(other);
        const btVector3 between = rest.center - near.center;
        const btScalar distance = between.length();
        // Coinciding centres give no direction to measure the approach along, and the division
        // below would fail.
        if (distance <= SIMD_EPSILON) return;
        const btScalar closing = mover->getLinearVelocity().dot(between) / distance;
        // With radii of 1, centres 2.15 apart and a closing speed of 10, the gap left is 2.15 - 2
        // - 0.02 = 0.13; a step of 1/60 second covers 0.167, so the body wakes.
        if (closing > kWakeSpeed && distance - rest.radius - near.radius - kTouchGap < closing * seconds) wake(resting);
    });
}

void WakeTouching(btOverlappingPairCache& pairs, const btCollisionObject& body, const std::function<void(btRigidBody&)>& wake) {
    const Bound woken = BoundOf(body);
    ForRestingPairs(pairs, [&](btRigidBody& resting, const btCollisionObject& other) {
        if (&other != &body || !IsResting(resting)) return;
        const Bound rest = BoundOf(resting);
        // Speed plays no part here: radii of 0.5 with centres 1.01 apart leave a gap of 0.01,
        // which is enough to wake.
        if ((rest.center - woken.center).length() - rest.radius - woken.radius <= kTouchGap) wake(resting);
    });
}

}  // namespace engine::backends
