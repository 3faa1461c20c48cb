#pragma once
// Copies of one template scene object, made once and then reused by hiding and showing them,
// for things that appear and disappear often (balls, score texts, list rows). Every copy
// carries a PoolObject. The pool is a plain object kept by its owner; it never destroys a copy.
// Main thread only.

#include <string>
#include <vector>

#include "core/PoolBehaviour.h"
#include "core/PoolObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick {

class ObjectPool {
public:
    /// Makes `initialSize` free copies of `objectPrefab` at once. Free copies wait under
    /// `parent` (nullptr: the scene's top level) and are hidden as `poolBehaviour` says.
    ObjectPool(engine::SceneObject& objectPrefab, int initialSize, engine::SceneObject* parent,
               PoolBehaviour poolBehaviour);
    /// The copies stay in the scene; they no longer belong to any pool.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// Hands out the first free copy in creation order, making a new one when none is free, and
    /// shows it where it waited. `instantiated` (when given) tells whether a copy was made.
    /// nullptr only when the template no longer exists.
    engine::SceneObject* GetObject(bool* instantiated = nullptr);
    /// The same, then attaches the copy to `parent` keeping its local placement.
    engine::SceneObject* GetObject(engine::SceneObject& parent, bool* instantiated = nullptr);
    /// The same two, returning the handed-out copy's component of class T (nullptr if it has none).
    template <class T> T* GetObject(bool* instantiated = nullptr) { return ComponentOn<T>(GetObject(instantiated)); }
    template <class T> T* GetObject(engine::SceneObject& parent, bool* instantiated = nullptr) {
        return ComponentOn<T>(GetObject(parent, instantiated));
    }

    /// Makes the copy free again: back under the pool's parent (local placement kept), hidden.
    void ReturnObjectToPool(PoolObject& poolObject);
    /// Returns any pooled scene object to the pool that made it; warns about any other object.
    static void ReturnObjectToPool(engine::SceneObject& gameObject);
    /// Returns every copy of this pool, free or not.
    void ReturnAllObjectsToPool();

    /// An inactive holder node called `name` under `containerParent` (nullptr: top level),
    /// attached keeping its world placement; whatever waits below it is hidden.
    static engine::SceneObject& CreatePoolContainer(engine::SceneObject* containerParent, const std::string& name);

    /// Every copy this pool made, in creation order; destroyed copies read as absent.
    const std::vector<engine::Handle<PoolObject>>& PoolObjects() const { return poolObjects_; }

private:
    template <class T> static T* ComponentOn(engine::SceneObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    PoolObject* CreateCopy();
    void Show(PoolObject& poolObject) const;
    void Hide(PoolObject& poolObject) const;

    engine::Handle<engine::SceneObject> objectPrefab_;
    std::vector<engine::Handle<PoolObject>> poolObjects_;
    engine::Handle<engine::SceneObject> parent_;
    PoolBehaviour poolBehaviour_;
};

}  // namespace Tarnwick
