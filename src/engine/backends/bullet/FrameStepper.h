#pragma once
// Stepping dynamic bodies in the frame of a moving body (the active maze), so that its walls
// stand still in the Bullet world and only the balls' motion relative to them limits a step.
// Balls keep their true world motion: each substep their free flight (gravity, forces, drag)
// is taken in the world and expressed where the frame will be at the end of the substep; the
// solver sees that displacement as the velocity relative to still walls, and the world
// velocity is read back from the displacement the solver allowed. A ball in free flight
// therefore moves exactly as it would in the world, whatever the frame does. Backend-internal.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::backends {

/// The velocity field of a rigid motion.
struct RigidVelocity {
    btVector3 origin{0, 0, 0};   ///< point the linear velocity belongs to (world units)
    btVector3 linear{0, 0, 0};   ///< velocity of `origin` (world units per second)
    btVector3 angular{0, 0, 0};  ///< turn rate about world axes (radians per second)

    /// Velocity of the moving point that is at `point` (world units per second).
    btVector3 At(const btVector3& point) const { return linear + angular.cross(point - origin); }
};

/// The velocity of a body that moves from `from` to `to` in `seconds` (position interpolated
/// linearly, rotation by the shortest arc about its origin).
RigidVelocity MotionVelocity(const btTransform& from, const btTransform& to, btScalar seconds);

/// Largest speed of the dynamic bodies relative to a frame that moves with `frame` (world units
/// per second).
float RelativeSpeed(const RigidVelocity& frame, const std::vector<const btRigidBody*>& dynamic);

/// Largest change, from `before` to `now`, of a frame's velocity where the dynamic bodies are
/// (world units per second).
float VelocityChange(const RigidVelocity& now, const RigidVelocity& before, const std::vector<const btRigidBody*>& dynamic);

/// Pose between `from` (f = 0) and `to` (f = 1), as kinematic bodies are moved within a frame.
btTransform Interpolate(const btTransform& from, const btTransform& to, btScalar f);

/// Dynamic bodies stepped in a moving frame. Between Enter and Leave the Bullet world holds
/// them in the frame's coordinates and this object holds their world velocities; their
/// gravity and drag are applied here (Bullet sees none).
class FrameStepper {
public:
    /// One dynamic body and the world force (newtons) acting on it during the frame.
    struct Item {
        btRigidBody* body = nullptr;
        btVector3 force{0, 0, 0};
    };

    /// Expresses the bodies, posed in the world, in the coordinates of `frame` (world pose).
    void Enter(const btTransform& frame, std::vector<Item> items);
    /// Sets the bodies' velocities for a substep of `h` seconds in which the frame moves from
    /// `from` to `to` (world poses); the bodies are in the coordinates of `from`.
    void BeforeSubstep(const btTransform& from, const btTransform& to, btScalar h);
    /// Reads the world velocities back after the substep; the bodies are now in the
    /// coordinates of `to`.
    void AfterSubstep(const btTransform& from, const btTransform& to, btScalar h);
    /// Puts the bodies back into world coordinates, the frame being at `frame`, with their
    /// world velocities, gravity and drag.
    void Leave(const btTransform& frame);

private:
    struct State {
        Item item;
        btVector3 gravity;          // Bullet's, given back on Leave (world units per second squared)
        btScalar linearDamping, angularDamping;
        btVector3 velocity;         // world (world units per second)
        btVector3 spin;             // world (radians per second)
        btVector3 start;            // frame position at the start of the substep
        btVector3 frameSpin;        // the frame's turn rate in the substep, world
    };
    std::vector<State> states_;
};

}  // namespace engine::backends
