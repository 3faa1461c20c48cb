/*
 * Passes a trigger contact on to the callback only when the other object has a Sphere whose
 * LevelObjIndex equals this trigger's own, and drops it otherwise.
 */
#include "game/OutsideCollider.h"

#include "engine/io/StateWriter.h"
#include "engine/physics/Collider.h"
#include "game/Sphere.h"

namespace Tarnwick::Spindrop {

void OutsideCollider::OnTriggerEnter(engine::Collider& other) {
    if (!OnSphereCollided) return;
    Sphere* sphere = other.GetComponent<Sphere>();
    if (!sphere || sphere->LevelObjIndex != LevelObjIndex) return;
    OnSphereCollided(*sphere);
}

void OutsideCollider::DescribeState(engine::StateWriter& out) const { out.Field("levelObjIndex", LevelObjIndex); }

}  // namespace Tarnwick::Spindrop
