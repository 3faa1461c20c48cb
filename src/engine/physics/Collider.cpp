/*
 * Registers a collider with the physics world while it is enabled and passes on changes of its
 * shape or trigger flag.
 */
#include "engine/physics/Collider.h"

#include "engine/io/StateWriter.h"
#include "engine/physics/ColliderListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"

namespace engine {

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    MarkChanged();
}

void Collider::MarkChanged() {
    // Raised before the listener is called, so the listener already sees the new version. Without
    // a listener the higher number still records the change.
    ++version_;
    if (listener_) listener_->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->GetService<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    // Either the engine or the physics world may be absent here, and then there is nothing to
    // unregister from.
    if (Engine* engine = Engine::Current())
        if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::DescribeState(StateWriter& out) const {
    out.Field("trigger", isTrigger_);
    out.Field("enabled", Enabled());
}

}  // namespace engine
