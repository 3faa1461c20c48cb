#pragma once
// The physics service: rigid bodies and colliders of the scene, simulated in fixed steps inside
// the frame, with trigger-enter reports and ray tests. Obtained with
// Engine::Instance().GetService<PhysicsWorld>().
//
// Colliders of objects without their own Rigidbody follow their scene object: when it (or an
// ancestor) moves, they are moved as kinematic bodies with the velocity of that motion. The
// colliders under one parent move as one body, however many.
//
// Each frame is simulated in the frame of the body that moves most near the dynamic bodies (the
// active maze): its walls stand still there, and the dynamic bodies keep their true world
// motion (gravity, forces and drag act in the world; the frame's turn is applied exactly to
// their free flight). Other colliders near the dynamic bodies move relative to that frame in
// substeps short enough that none of their points travels more than a fraction of the smallest
// dynamic sphere's radius (MaxSubstepTravel); far ones are left alone. When that costs more
// substeps than moving every body in the world would (two bodies turning independently near the
// balls), the world is the frame. Substeps are also shortened so that a sphere moves at most two
// radii relative to the frame, and a change of a near body's velocity since the last frame (a
// jerky finger) moves the spheres at most one radius, per substep. Contacts of spheres are
// speculative (the gap they may close in a substep is part of the contact), so the invariant is:
// in the frame, no surface a sphere can reach closes on it by more than its speculative margin
// in a substep; fast spheres are stopped at walls, never passed through them.
//
// Rest: a dynamic body that has stayed put for half a second while nothing near the dynamic
// bodies moved rests. It is not simulated, costs nothing per step, and the others meet it as a
// fixed body, until it wakes: when anything near the dynamic bodies moves, gravity changes, game
// code places it, sets its velocity or pushes it, or an awake body closes on it faster than a
// settling pile jitters (then whatever rests touching it wakes too).
//
// Trigger reports: when a collider starts to overlap a trigger (at least one of the two on an
// object with a Rigidbody), after the fixed steps of the frame every enabled component on the
// trigger's object gets OnTriggerEnter(entering collider) and every enabled component on the
// entering collider's object gets OnTriggerEnter(trigger), once per entry. A report is dropped
// when an earlier handler of the same frame switched either collider off (so a ball that is
// taken out by the first trigger it enters is not counted by a second one).

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Service.h"

namespace engine {

class Collider;
class Rigidbody;
class PhysicsScene;

/// What a ray test hit.
struct RaycastHit {
    Collider* collider = nullptr;  ///< the collider hit
    Vector3 point;                 ///< world point of the hit (world units)
    Vector3 normal;                ///< world surface normal at the hit, unit length
    float distance = 0;            ///< from the ray origin to the point (world units)
};

class PhysicsWorld : public Service {
public:
    /// Length of one fixed simulation step (seconds).
    static constexpr float kFixedStep = 1.0f / 120.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// While paused, Simulate runs no steps and gathers no time: bodies hold still where they
    /// are, with their velocities, until resumed.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    /// Gravity acceleration (m/s^2); (0, -9.81, 0) by default.
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity) { gravity_ = gravity; }

    /// Longest distance a collider point moving relative to the simulated frame may travel in one
    /// substep, as a fraction of the smallest dynamic sphere radius (0.25 by default).
    float MaxSubstepTravel() const { return maxSubstepTravel_; }
    void SetMaxSubstepTravel(float fraction);

    /// The closest collider hit by `ray` within `maxDistance` world units (at most 100,000),
    /// skipping triggers unless `hitTriggers`; none when nothing is hit. Sees the poses of the
    /// last simulation step.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, bool hitTriggers = false);

    /// Runs the fixed steps that fit into the accumulated time, writes the poses of dynamic
    /// bodies into their transforms, then sends the trigger-enter reports. A dynamic body keeps
    /// its world pose when an ancestor moves; when game code sets its transform, it is placed
    /// there (keeping its velocity).
    void Simulate(float deltaTime) override;

    /// Substeps run by the last call of Simulate (for diagnostics and benchmarks).
    int LastSubstepCount() const { return lastSubsteps_; }
    /// Whether `body` rests (see above); false for a body that is not simulated.
    bool IsResting(const Rigidbody& body) const;

    // Internal: colliders and rigid bodies register themselves while active and enabled.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);

private:
    Vector3 gravity_{0, -9.81f, 0};
    float maxSubstepTravel_ = 0.25f;
    double accumulator_ = 0;  // simulated time owed (seconds)
    bool paused_ = false;
    int lastSubsteps_ = 0;
    std::unique_ptr<PhysicsScene> scene_;  // the simulated bodies (backend)
};

}  // namespace engine
