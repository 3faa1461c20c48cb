/*
 * Lets a spawned object fade itself in or out and return to its pool, either at once or when the
 * fade-out ends.
 */
#include "ui/SpawnObject.h"

#include "core/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

engine::RectTransform* SpawnObject::ParentRectT() const {
    engine::SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void SpawnObject::Die() { ObjectPool::ReturnObjectToPool(GetSceneObject()); }

void SpawnObject::FadeIn(float duration) {
    // Transparent at once, without waiting for the animation's first step.
    CG().alpha = 0;
    UIAnimation::Alpha(GetSceneObject(), 0, 1, duration).Play();
}

void SpawnObject::FadeOut(float duration) {
    UIAnimation& fade = UIAnimation::Alpha(GetSceneObject(), 1, 0, duration);
    // Leaves the return to the pool as this animation's only listener, with none kept from an
    // earlier use.
    fade.OnAnimationFinished().Clear();
    fade.OnAnimationFinished().Add([](engine::SceneObject& object) { ObjectPool::ReturnObjectToPool(object); });
    fade.Play();
}

}  // namespace Tarnwick
