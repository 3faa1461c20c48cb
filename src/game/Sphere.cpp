/*
 * Switches a ball between rolling under physics and a scripted straight-line drop. AnimateTo turns
 * physics off and records both ends, Update advances the drop by frame time and finally runs the
 * callback, and the ball stays kinematic with its collider off until ResetObj hands it back to
 * physics.
 */
#include "game/Sphere.h"

#include "engine/io/StateWriter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace Tarnwick::Spindrop {

void Sphere::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(std::move(material));
}

void Sphere::ResetObj() {
    // A ball taken back from the pool mid-drop (the stack torn down under it) starts afresh: the
    // old drop's end must not move play on in the new stack.
    isAnimating = false;
    finishedCallback = nullptr;
    if (auto* collider = GetComponent<engine::SphereCollider>()) collider->SetEnabled(true);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
}

void Sphere::AnimateTo(const engine::Vector3& toPosition, std::function<void()> finished) {
    isAnimating = true;
    fromPos = GetTransform().Position();
    toPos = toPosition;
    timer = 0;
    if (auto* collider = GetComponent<engine::SphereCollider>()) collider->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    GetSceneObject().SetParent(nullptr, false);
    // The position was read before the parent was dropped and is written back here, so the drop
    // starts where the ball was even if detaching shifts it.
    GetTransform().SetPosition(fromPos);
    finishedCallback = std::move(finished);
}

void Sphere::Update() {
    if (!isAnimating) return;
    timer += engine::Engine::Instance().Time().deltaTime;
    if (timer >= kDropSeconds) {
        // Held at the full time so the last step lands exactly on toPos: 0.74 + 0.03 becomes 0.75,
        // a factor of 1.
        timer = kDropSeconds;
        isAnimating = false;
    }
    GetTransform().SetPosition(fromPos + (toPos - fromPos) * (timer / kDropSeconds));
    if (!isAnimating && finishedCallback) finishedCallback();
}

void Sphere::DescribeState(engine::StateWriter& out) const {
    out.Field("index", Index);
    out.Field("levelObjIndex", LevelObjIndex);
    out.Field("isAnimating", isAnimating);
}

}  // namespace Tarnwick::Spindrop
