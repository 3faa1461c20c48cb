/*
 * Carries dynamic bodies through substeps in a moving frame's coordinates, and measures how fast
 * such a frame moves. Enter saves each body's world velocity, gravity and damping in states_; each
 * substep then runs BeforeSubstep, the solver and AfterSubstep, with the same poses and h in both
 * calls, and Leave restores the bodies. Between substeps states_ holds the true velocities, so one
 * set directly on a body is overwritten by the next BeforeSubstep.
 */
#include "engine/backends/bullet/FrameStepper.h"

#include <algorithm>

namespace engine::backends {

RigidVelocity MotionVelocity(const btTransform& from, const btTransform& to, btScalar seconds) {
    RigidVelocity v;
    v.origin = from.getOrigin();
    // Written so that NaN is turned away like zero and negative times; the result then has an
    // origin but no motion.
    if (!(seconds > 0)) return v;
    v.linear = (to.getOrigin() - from.getOrigin()) / seconds;
    btQuaternion turn = to.getRotation() * from.getRotation().inverse();
    // A quaternion and its negative are the same rotation: a 350 degree turn has a negative w, and
    // negated it reads as 10 degrees the other way.
    if (turn.getW() < 0) turn = -turn;  // the shortest arc, as the interpolation takes
    btScalar angle = turn.getAngle();
    // Near zero angle the axis is ill-defined, so the turn rate stays zero.
    if (angle > SIMD_EPSILON) v.angular = turn.getAxis() * (angle / seconds);
    return v;
}

float RelativeSpeed(const RigidVelocity& frame, const std::vector<const btRigidBody*>& dynamic) {
    btScalar fastest = 0;
    for (const btRigidBody* body : dynamic)
        fastest = std::max(fastest, (body->getLinearVelocity() - frame.At(body->getWorldTransform().getOrigin())).length());
    return fastest;
}

float VelocityChange(const RigidVelocity& now, const RigidVelocity& before, const std::vector<const btRigidBody*>& dynamic) {
    btScalar largest = 0;
    for (const btRigidBody* body : dynamic) {
        const btVector3& p = body->getWorldTransform().getOrigin();
        largest = std::max(largest, (now.At(p) - before.At(p)).length());
    }
    return largest;
}

btTransform Interpolate(const btTransform& from, const btTransform& to, btScalar f) {
    return btTransform(from.getRotation().slerp(to.getRotation(), f), from.getOrigin().lerp(to.getOrigin(), f));
}

void FrameStepper::Enter(const btTransform& frame, std::vector<Item> items) {
    // Saved gravity and damping exist only here, so an earlier Enter must have been closed by
    // Leave.
    states_.clear();
    states_.reserve(items.size());
    btTransform toFrame = frame.inverse();
    for (const Item& item : items) {
        btRigidBody& b = *item.body;
        State s{item, b.getGravity(), b.getLinearDamping(), b.getAngularDamping(), b.getLinearVelocity(), b.getAngularVelocity(),
                btVector3(0, 0, 0), btVector3(0, 0, 0)};
        btTransform pose = toFrame * b.getWorldTransform();
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.setGravity(btVector3(0, 0, 0));
        b.setDamping(0, 0);
        states_.push_back(s);
    }
}

void FrameStepper::BeforeSubstep(const btTransform& from, const btTransform& to, btScalar h) {
    btVector3 frameSpin = MotionVelocity(from, to, h).angular;
    btMatrix3x3 toFrameAxes = from.getBasis().transpose();
    for (State& s : states_) {
        btRigidBody& b = *s.item.body;
        // Bullet's own order: forces and gravity into the velocity, then drag.
        btVector3 v = s.velocity + (s.gravity + s.item.force * b.getInvMass()) * h;
        // Damping is the share lost per second, so the substep length does not matter: at 0.5, two
        // half-second substeps each keep about 0.707, together 0.5.
        v *= btPow(1 - s.linearDamping, h);
        s.spin *= btPow(1 - s.angularDamping, h);
        s.velocity = v;
        s.start = b.getWorldTransform().getOrigin();
        btVector3 flight = from(s.start) + v * h;  // free flight in the world
        // With a frame moving +1 in h = 0.5, a resting ball at 0 ends at -1 in the frame, so the
        // solver sees -2.
        b.setLinearVelocity((to.invXform(flight) - s.start) / h);
        b.setAngularVelocity(toFrameAxes * (s.spin - frameSpin));
        s.frameSpin = frameSpin;
    }
}

void FrameStepper::AfterSubstep(const btTransform& from, const btTransform& to, btScalar h) {
    for (State& s : states_) {
        btRigidBody& b = *s.item.body;
        // The displacement the solver allowed, without its position correction, seen from the world.
        btVector3 allowed = s.start + b.getLinearVelocity() * h;
        // If a wall stops that ball, allowed stays 0, which the frame's end pose puts at 1 in the
        // world: the ball leaves with the wall's velocity, 2.
        s.velocity = (to(allowed) - from(s.start)) / h;
        // Undoes BeforeSubstep's conversion with the same axes and frame spin, so an untouched
        // spin comes back unchanged.
        s.spin = from.getBasis() * b.getAngularVelocity() + s.frameSpin;
    }
}

void FrameStepper::Leave(const btTransform& frame) {
    for (State& s : states_) {
        btRigidBody& b = *s.item.body;
        btTransform pose = frame * b.getWorldTransform();
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.setLinearVelocity(s.velocity);
        b.setAngularVelocity(s.spin);
        b.setInterpolationLinearVelocity(s.velocity);
        b.setInterpolationAngularVelocity(s.spin);
        b.setGravity(s.gravity);
        b.setDamping(s.linearDamping, s.angularDamping);
    }
    states_.clear();
}

}  // namespace engine::backends
