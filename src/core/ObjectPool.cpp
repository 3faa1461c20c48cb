/*
 * Keeps a list of handles to the copies of one template and lends them out by flipping each copy's
 * isInPool flag. CreateCopy adds a copy to the list and parks it through ReturnObjectToPool, the
 * same path a returned copy takes. GetObject scans the list, falls back to CreateCopy, then shows
 * the copy and clears its flag. Handles are resolved again at each use, because scene objects can
 * be destroyed while the pool still lists them.
 */
#include "core/ObjectPool.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarnwick {

ObjectPool::ObjectPool(engine::SceneObject& objectPrefab, int initialSize, engine::SceneObject* parent,
                       PoolBehaviour poolBehaviour)
    : objectPrefab_(objectPrefab), parent_(parent), poolBehaviour_(poolBehaviour) {
    // A size of zero or less makes no copies here; the first GetObject then makes one on demand.
    for (int i = 0; i < initialSize; ++i) CreateCopy();
}

ObjectPool::~ObjectPool() {
    // The copies outlive the pool; their back references must not dangle.
    for (auto& entry : poolObjects_)
        if (PoolObject* poolObject = entry.Get(); poolObject && poolObject->pool == this) poolObject->pool = nullptr;
}

PoolObject* ObjectPool::CreateCopy() {
    engine::SceneObject* prefab = objectPrefab_.Get();
    if (!prefab) {
        engine::Log::Error("ObjectPool", "The template object no longer exists; no copy was made.");
        return nullptr;
    }
    engine::SceneObject& copy = prefab->GetScene().Instantiate(*prefab);
    // A template that is itself a pooled copy brings its (pool-less) marker along: reuse it.
    PoolObject* poolObject = copy.GetComponent<PoolObject>();
    if (!poolObject) poolObject = &copy.AddComponent<PoolObject>();
    poolObject->pool = this;
    // The group has to be stored before the copy is parked below: Hide reads canvasGroup and
    // changes nothing while it is empty, so the new copy would stay visible.
    if (poolBehaviour_ == PoolBehaviour::GroupOpacity) {
        engine::CanvasGroup* group = copy.GetComponent<engine::CanvasGroup>();
        poolObject->canvasGroup = group ? group : &copy.AddComponent<engine::CanvasGroup>();
    }
    poolObjects_.emplace_back(poolObject);
    ReturnObjectToPool(*poolObject);
    return poolObject;
}

// Sets the opposite of everything Hide sets, so a property added to one must be added to the
// other. With GroupOpacity the object's active state is left alone.
void ObjectPool::Show(PoolObject& poolObject) const {
    switch (poolBehaviour_) {
        case PoolBehaviour::SceneObject: poolObject.GetSceneObject().SetActive(true); break;
        case PoolBehaviour::GroupOpacity:
            if (engine::CanvasGroup* group = poolObject.canvasGroup.Get()) {
                group->alpha = 1;
                group->interactable = true;
                group->blocksRaycasts = true;
            }
            break;
    }
}

void ObjectPool::Hide(PoolObject& poolObject) const {
    switch (poolBehaviour_) {
        case PoolBehaviour::SceneObject: poolObject.GetSceneObject().SetActive(false); break;
        case PoolBehaviour::GroupOpacity:
            if (engine::CanvasGroup* group = poolObject.canvasGroup.Get()) {
                group->alpha = 0;
                group->interactable = false;
                group->blocksRaycasts = false;
            }
            break;
    }
}

engine::SceneObject* ObjectPool::GetObject(bool* instantiated) {
    if (instantiated) *instantiated = false;
    PoolObject* found = nullptr;
    for (auto& entry : poolObjects_) {
        PoolObject* candidate = entry.Get();
        // A destroyed copy (or one about to be destroyed at the end of this frame) stays listed
        // but is never handed out again.
        if (candidate && candidate->isInPool && !candidate->GetSceneObject().destroyRequested_) {
            found = candidate;
            break;
        }
    }
    // A fresh copy arrives hidden and marked free, so it goes through the same Show and flag
    // change as a reused one. With an initial size of 2 and both copies out, the third call makes
    // a copy and sets `instantiated` to true; once the first copy is returned, the next call hands
    // that one out again.
    if (!found) {
        found = CreateCopy();
        if (!found) return nullptr;
        if (instantiated) *instantiated = true;
    }
    Show(*found);
    found->isInPool = false;
    return &found->GetSceneObject();
}

engine::SceneObject* ObjectPool::GetObject(engine::SceneObject& parent, bool* instantiated) {
    engine::SceneObject* object = GetObject(instantiated);
    if (object) object->SetParent(&parent, false);
    return object;
}

void ObjectPool::ReturnObjectToPool(PoolObject& poolObject) {
    poolObject.GetSceneObject().SetParent(parent_.Get(), false);
    Hide(poolObject);
    poolObject.isInPool = true;
}

void ObjectPool::ReturnObjectToPool(engine::SceneObject& gameObject) {
    PoolObject* poolObject = gameObject.GetComponent<PoolObject>();
    // The marker's back pointer leads to the right pool. It is null for copies whose pool was
    // destroyed, so those end in the warning too.
    if (!poolObject || !poolObject->pool) {
        engine::Log::Warning("ObjectPool", "ReturnToPool: The gameObject " + gameObject.Name() +
                             " does not belong to any pool.");
        return;
    }
    poolObject->pool->ReturnObjectToPool(*poolObject);
}

// Copies that are already free pass through the same steps and simply stay free.
void ObjectPool::ReturnAllObjectsToPool() {
    for (auto& entry : poolObjects_)
        if (PoolObject* poolObject = entry.Get()) ReturnObjectToPool(*poolObject);
}

engine::SceneObject& ObjectPool::CreatePoolContainer(engine::SceneObject* containerParent, const std::string& name) {
    engine::Scene& scene = containerParent ? containerParent->GetScene() : engine::Engine::Instance().GetScene();
    engine::SceneObject& container = scene.CreateObject(name);
    // Made inactive before it is attached, so the container is never active under its new parent.
    container.SetActive(false);
    container.SetParent(containerParent, true);
    return container;
}

}  // namespace Tarnwick
