#pragma once
// Balls that rest. A ball that has stayed put for a while in a still scene is taken out of the
// simulation: it becomes a fixed, sleeping body that the awake balls meet as a wall, that is
// not tested against the walls it lies on, and that costs nothing per step. It wakes when
// anything near the balls moves, when game code moves it, and when an awake body closes on it
// (with the resting bodies that touch it, so that nothing is left lying on air).
// Backend-internal.

#include <btBulletDynamicsCommon.h>

#include <functional>

namespace engine::backends {

/// Seconds a dynamic body must stay within kRestTravelShare of its radius of one place while
/// nothing near it moves before it rests.
inline constexpr btScalar kRestSeconds = 0.5f;
inline constexpr btScalar kRestTravelShare = 0.05f;
/// Speed (world units per second) above which an awake body closing on a resting one wakes it;
/// slower, it lies against it as against a wall. A pile's settling jitter stays below it.
inline constexpr btScalar kWakeSpeed = 0.25f;

/// Whether `object` is a resting body (see PutToRest): kinematic and asleep, which a kinematic
/// rigid body, never deactivated, is not.
inline bool IsResting(const btCollisionObject& object) {
    return object.isKinematicObject() && object.getActivationState() == ISLAND_SLEEPING;
}

/// Makes a dynamic body a resting one where it is: no velocity, no mass, kinematic and asleep.
/// (Waking it is making it dynamic again with its settings.)
void PutToRest(btRigidBody& body);

/// A collision dispatcher that leaves out the pairs of a resting body with a fixed or kinematic
/// one that responds to contacts (the walls it lies on, or another resting body): nothing moves
/// in them. Its pairs with triggers stay, so that it stays inside one it rests in.
class RestingDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

/// Calls `wake` for each resting body of `pairs` that an awake dynamic body closes on faster
/// than kWakeSpeed and could reach within `seconds`.
void WakeApproached(btOverlappingPairCache& pairs, btScalar seconds, const std::function<void(btRigidBody&)>& wake);

/// Calls `wake` for each resting body of `pairs` that touches `body`.
void WakeTouching(btOverlappingPairCache& pairs, const btCollisionObject& body, const std::function<void(btRigidBody&)>& wake);

}  // namespace engine::backends
