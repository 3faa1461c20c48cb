#pragma once
// Bullet settings shared by the physics world and the bare benchmark reference, so that both
// simulate exactly the same bodies. Backend-internal.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/backends/bullet/BodyRest.h"
#include "engine/backends/bullet/SpeculativeWorld.h"
#include "engine/backends/bullet/SphereContactAlgorithm.h"

namespace engine::backends {

/// Collision groups; each body's mask names the groups it meets.
enum CollisionGroup : int {
    kGroupDynamic = 1 << 0,    ///< dynamic rigid bodies
    kGroupKinematic = 1 << 1,  ///< kinematic rigid bodies (moved by their transform)
    kGroupFollower = 1 << 2,   ///< colliders without a rigid body, following their object
    kGroupTrigger = 1 << 3,    ///< trigger colliders
};
inline constexpr int kMaskDynamic = kGroupDynamic | kGroupKinematic | kGroupFollower | kGroupTrigger;
inline constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
inline constexpr int kMaskFollower = kGroupDynamic;
inline constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

/// Collision margin of convex hulls (world units): the hull is inflated by it, so it is kept
/// small next to a ball radius of 0.125.
inline constexpr btScalar kHullMargin = 0.01f;

/// Bullet damping for a drag rate: velocity decays as exp(-drag * t).
inline btScalar DampingFromDrag(float dragPerSecond) { return 1 - std::exp(-std::max(dragPerSecond, 0.0f)); }

/// Makes a body kinematic (moved by setting its pose; Bullet derives its velocity).
inline void MakeKinematic(btRigidBody& body) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
}

/// Rigid body flags of a dynamic body: no gyroscopic term (our bodies are balls, for which it
/// is zero, and it costs a matrix solve per body per substep), world gravity or none.
inline int DynamicBodyFlags(bool useGravity) { return useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY; }

/// Where a dynamic body is and how fast it goes, read once per frame for the substep plan,
/// which asks it of every other body.
struct DynamicBound {
    btVector3 center;  ///< of its bounding sphere, world
    btScalar radius;   ///< of its bounding sphere (world units)
    btScalar speed;    ///< world units per second
};

inline std::vector<DynamicBound> DynamicBounds(const std::vector<const btRigidBody*>& dynamic) {
    std::vector<DynamicBound> bounds;
    bounds.reserve(dynamic.size());
    for (const btRigidBody* body : dynamic) {
        btVector3 center;
        btScalar radius;
        body->getCollisionShape()->getBoundingSphere(center, radius);
        bounds.push_back({body->getWorldTransform()(center), radius, body->getLinearVelocity().length()});
    }
    return bounds;
}

/// How far from `origin` any point of the dynamic bodies is, or can get within `seconds` at
/// its current speed (world units).
inline float DynamicReach(const btVector3& origin, const std::vector<DynamicBound>& dynamic, float seconds) {
    float reach = 0;
    for (const DynamicBound& b : dynamic) reach = std::max(reach, (b.center - origin).length() + b.radius + b.speed * seconds);
    return reach;
}

/// The smallest gap between a sphere about `origin` of `radius` and the dynamic bodies, each
/// grown by the distance it covers in `seconds` at its current speed (world units; negative
/// when they may meet). Infinite without dynamic bodies.
inline float DynamicGap(const btVector3& origin, float radius, const std::vector<DynamicBound>& dynamic, float seconds) {
    float gap = std::numeric_limits<float>::infinity();
    for (const DynamicBound& b : dynamic) {
        float distance = (b.center - origin).length() - b.radius - b.speed * seconds;
        gap = std::min(gap, distance - radius);
    }
    return gap;
}

/// Longest path, when a body moves from `from` to `to`, of those of its points (all within
/// `radius` of its origin) that can meet a dynamic body (all within `reach` of its origin at
/// the start): the translation plus the chord of the turn (world units). Points farther out
/// only turn around the origin, at a distance no dynamic body gets to.
inline float MotionTravel(const btTransform& from, const btTransform& to, float radius, float reach) {
    btScalar angle = from.getRotation().angleShortestPath(to.getRotation());
    btScalar shift = (to.getOrigin() - from.getOrigin()).length();
    return shift + 2 * std::sin(angle * 0.5f) * std::min(radius, reach + shift);
}

/// The Bullet objects of one simulated world, with our sphere contacts.
struct BulletCore {
    SphereContactAlgorithm::CreateFunc sphereFirst, sphereSecond;
    btDefaultCollisionConfiguration configuration;
    RestingDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SpeculativeWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletCore() { SphereContactAlgorithm::Register(dispatcher, sphereFirst, sphereSecond); }
};

}  // namespace engine::backends
