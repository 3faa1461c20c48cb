/*
 * Keeps a body's settings and motion and trades them with a caller that polls: accepted setting
 * changes raise settingsVersion_, velocity writes set velocityChanged_, and forces add up in
 * force_ until TakeForce empties it. Simulated velocities come back through
 * StoreSimulatedVelocity. Enabling and disabling the component adds the body to the physics world
 * and removes it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool IsRate(float value, const char* what, const SceneObject& owner) {
    // Infinity would pass the comparison alone, so isfinite has to reject it.
    if (std::isfinite(value) && value >= 0) return true;
    Log::Warning("Rigidbody", std::string(what) + " of " + owner.Name() + " must be zero or more; ignored " + Number(value));
    return false;
}

}  // namespace

void Rigidbody::SetMass(float kilograms) {
    // Zero must not get in, since AddImpulse divides by mass_; a refused value leaves the old mass
    // and version as they were.
    if (!std::isfinite(kilograms) || kilograms <= 0) {
        Log::Warning("Rigidbody", "mass of " + GetSceneObject().Name() + " must be above zero; ignored " + Number(kilograms));
        return;
    }
    mass_ = kilograms;
    ++settingsVersion_;
}

void Rigidbody::SetDrag(float perSecond) {
    if (!IsRate(perSecond, "drag", GetSceneObject())) return;
    drag_ = perSecond;
    ++settingsVersion_;
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (!IsRate(perSecond, "angular drag", GetSceneObject())) return;
    angularDrag_ = perSecond;
    ++settingsVersion_;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == useGravity_) return;
    useGravity_ = useGravity;
    ++settingsVersion_;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == isKinematic_) return;
    isKinematic_ = isKinematic;
    // Cleared in both directions of the switch, so no motion, waiting force or unreported velocity
    // change carries over into the new mode.
    velocity_ = angularVelocity_ = force_ = Vector3{};
    velocityChanged_ = false;
    ++settingsVersion_;
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
    velocity_ = metresPerSecond;
    velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    angularVelocity_ = radiansPerSecond;
    velocityChanged_ = true;
}

void Rigidbody::AddForce(const Vector3& newtons) { force_ += newtons; }

// Going through SetVelocity also flags the change: 10 newton seconds on a 2 kg body add 5 m/s.
void Rigidbody::AddImpulse(const Vector3& newtonSeconds) { SetVelocity(velocity_ + newtonSeconds / mass_); }

bool Rigidbody::TakeVelocityChange() {
    // Reading clears the flag, so several velocity writes between two calls are reported once.
    bool changed = velocityChanged_;
    velocityChanged_ = false;
    return changed;
}

Vector3 Rigidbody::TakeForce() {
    Vector3 force = force_;
    force_ = Vector3{};
    return force;
}

void Rigidbody::StoreSimulatedVelocity(const Vector3& linear, const Vector3& angular) {
    // Written directly, because SetVelocity would flag the simulation's own result as a change
    // from outside.
    velocity_ = linear;
    angularVelocity_ = angular;
}

void Rigidbody::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->GetService<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (Engine* engine = Engine::Current())
        if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->RemoveRigidbody(*this);
}

void Rigidbody::DescribeState(StateWriter& out) const {
    out.Field("kinematic", isKinematic_);
    out.Field("mass", mass_);
}

}  // namespace engine
