#pragma once
// A physics body for the colliders of its scene object. Dynamic bodies are moved by the
// simulation, which writes their pose into the transform every frame; kinematic bodies follow
// their transform and push dynamic bodies with the velocity of that motion.

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Angular drag of a new Rigidbody (per second).
inline constexpr float kDefaultAngularDrag = 0.05f;

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    /// Mass (kg), above zero; 1 by default.
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear drag (per second): velocity decays as exp(-drag * t); 0 by default.
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);
    /// Angular drag (per second), like Drag for the turn rate; 0.05 by default.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    /// Whether the world's gravity acts on the body; true by default.
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    /// A kinematic body follows its transform and is not moved by forces or contacts.
    bool IsKinematic() const { return isKinematic_; }
    /// Switching to kinematic stops the body; switching back starts it at rest where its
    /// transform is.
    void SetIsKinematic(bool isKinematic);

    /// Linear velocity (m/s) after the last simulation step, or as last set.
    Vector3 Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& metresPerSecond);
    /// Angular velocity (radians per second, about the world axes).
    Vector3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    /// Adds a force (newtons) that acts through the simulation of the next frame.
    void AddForce(const Vector3& newtons);
    /// Changes the velocity at once by `newtonSeconds` / mass.
    void AddImpulse(const Vector3& newtonSeconds);

    void OnEnable() override;
    void OnDisable() override;
    void DescribeState(StateWriter& out) const override;

    // Internal: exchanged with the physics world.
    /// Grows when mass, drag, gravity use or the kinematic flag change.
    std::uint64_t SettingsVersion() const { return settingsVersion_; }
    /// True once after SetVelocity / SetAngularVelocity / AddImpulse.
    bool TakeVelocityChange();
    /// The force to apply in the next frame's steps (newtons); clears it.
    Vector3 TakeForce();
    /// Stores the velocities the simulation produced.
    void StoreSimulatedVelocity(const Vector3& linear, const Vector3& angular);

private:
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = kDefaultAngularDrag;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool velocityChanged_ = false;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 force_;
    std::uint64_t settingsVersion_ = 1;
};

}  // namespace engine
