// PhysicsWorld on Bullet: the service keeps the fixed-step clock; PhysicsScene the bodies.
#include <cmath>
#include <string>

#include "engine/backends/bullet/PhysicsScene.h"
#include "engine/backends/bullet/StepPlan.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}

// Defaulted here, where PhysicsScene.h is included, because deleting the scene through a
// std::unique_ptr needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetMaxSubstepTravel(float fraction) {
    // Written as a negated comparison so that NaN fails it too; a rejected value leaves the
    // previous setting in force.
    if (!(fraction > 0) || !std::isfinite(fraction)) {
        Log::Warning("PhysicsWorld", "the substep travel must be above zero; ignored");
        return;
    }
    maxSubstepTravel_ = fraction;
}

void PhysicsWorld::Simulate(float deltaTime) {
    // Returns before the clock is fed, so time spent paused is not caught up after resuming;
    // lastSubsteps_ keeps its old value.
    if (paused_) return;
    // A NaN or infinity added once would stay in the accumulator for every later frame.
    if (deltaTime > 0 && std::isfinite(deltaTime)) accumulator_ += deltaTime;
    int steps = backends::TakeFixedSteps(accumulator_, kFixedStep);
    lastSubsteps_ = scene_->Simulate(steps, gravity_, maxSubstepTravel_);
    // Runs after the scene's stepping has returned, even when no step was due.
    scene_->DeliverTriggerReports();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    return scene_->Raycast(ray, maxDistance, hitTriggers);
}

bool PhysicsWorld::IsResting(const Rigidbody& body) const { return scene_->IsResting(body); }

void PhysicsWorld::AddCollider(Collider& collider) { scene_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { scene_->RemoveCollider(collider); }
void PhysicsWorld::AddRigidbody(Rigidbody& body) { scene_->AddRigidbody(body); }
void PhysicsWorld::RemoveRigidbody(Rigidbody& body) { scene_->RemoveRigidbody(body); }

}  // namespace engine
