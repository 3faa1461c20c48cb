#include "engine/physics/ColliderPointerReporter.h"

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

/// The collider under the pointer, or nullptr.
Collider* PointedAt(Engine& engine) {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Vector2 pointer = engine.GetService<Input>().MousePosition();
    PixelRect view = camera->PixelViewport();
    if (pointer.x < view.x || pointer.y < view.y || pointer.x >= view.x + view.width || pointer.y >= view.y + view.height)
        return nullptr;
    float reach = camera->farClipPlane - camera->nearClipPlane;
    PhysicsWorld* physics = engine.FindService<PhysicsWorld>();
    if (!physics) return nullptr;  // no colliders were ever made
    auto hit = physics->Raycast(camera->ScreenPointToRay(pointer), reach);
    return hit ? hit->collider : nullptr;
}

/// Calls `hook` on the enabled components of the collider's object. Through handles: a hook
/// may destroy or add components.
void Report(Collider& collider, void (Component::*hook)()) {
    std::vector<Handle<Component>> targets;
    for (const auto& c : collider.GetSceneObject().Components()) targets.emplace_back(c.get());
    for (auto& target : targets)
        if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) (c->*hook)();
}

}  // namespace

void ColliderPointerReporter::Simulate(float) {
    Collider* hit = PointedAt(Engine::Instance());
    Collider* previous = current_.Get();
    if (hit != previous) {
        current_ = hit;
        if (previous) Report(*previous, &Component::OnPointerExit);
        if (hit) Report(*hit, &Component::OnPointerEnter);
    }
    if (Collider* now = current_.Get(); now && now == hit) Report(*now, &Component::OnPointerOver);
}

}  // namespace engine
