#pragma once
// A named node of the scene graph: active flag, transform, components and children.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Handle.h"
#include "engine/scene/PlacementListener.h"

namespace engine {

class Transform;
class Scene;

class SceneObject : public Object {
public:
    /// Internal: objects are made by Scene::CreateObject or Scene::Instantiate.
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }

    bool ActiveSelf() const { return active_; }
    /// Active itself and every ancestor active: only then is it updated, drawn and simulated.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    /// Layer number (0 to 31) used by cameras and ray tests.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& GetTransform() const { return *transform_; }
    SceneObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const { return *children_[index]; }
    /// Whether child `index` or anything below it holds a component besides its transform:
    /// walks that look for components pass over the others without reading them (the empty
    /// rows of a long list).
    bool ChildHoldsComponents(size_t index) const { return childContent_[index] != 0; }
    /// Attaches to `parent` (nullptr: the scene's top level). With worldPositionStays the world
    /// placement is kept; otherwise the local numbers are kept and now count relative to parent.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;
    /// The one listener told when this object's local placement or parent changes (nullptr:
    /// none); the physics world sets it on the objects it simulates.
    void SetPlacementListener(PlacementListener* listener) { placementListener_ = listener; }
    /// Internal: tells the listener, if any, that the placement changed.
    void PlacementChanged() {
        if (placementListener_) placementListener_->PlacementChanged(*this);
    }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    /// Direct child by name, or a path of names separated by '/'; nullptr if none.
    SceneObject* Find(std::string_view path) const;

    /// Adds a component; its creation hook runs at once if the object is active in the hierarchy,
    /// otherwise when it first becomes active.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AdoptComponent(std::move(owned));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// First component of class T on this object or below it (depth first).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First component of class T on this object or an ancestor.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    /// Replaces the transform with a subclass (a UI rectangle); the placement is kept.
    template <class T> T& ReplaceTransform() {
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        SwapTransform(std::move(owned));
        return ref;
    }

    // Internal, used by Scene and the frame loop.
    void AdoptComponent(std::unique_ptr<Component> component);
    void AdoptChild(std::unique_ptr<SceneObject> child, size_t index);
    std::unique_ptr<SceneObject> ReleaseChild(SceneObject& child);
    const std::vector<std::unique_ptr<SceneObject>>& ChildList() const { return children_; }
    void RemoveComponentNow(Component& component);
    void SetParentPointer(SceneObject* parent) { parent_ = parent; }
    void SwapTransformFromClone(std::unique_ptr<Component> transform);
    /// Runs Awake / OnEnable / OnDisable for this subtree after its active state changed.
    void PropagateActivation(bool nowActive);
    /// Tells this object's components that its children changed (OnTransformChildrenChanged).
    void ChildrenChanged();
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;

private:
    void SwapTransform(std::unique_ptr<Transform> replacement);
    /// Adds `delta` to the count of objects holding components at or below this object, and
    /// at or below each ancestor.
    void AddContent(std::int64_t delta);
    /// Gives the children from `first` on their place in children_.
    void RenumberChildren(size_t first);

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    int layer_ = 0;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;  // always components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    // Objects holding a component besides their transform: at or below this object, and at or
    // below each child (by child index, beside children_ so that a walk reads no empty child).
    std::int64_t content_ = 0;
    std::vector<std::int64_t> childContent_;
    size_t indexInParent_ = 0;  // place in the parent's children_ (unused at the top level)
    PlacementListener* placementListener_ = nullptr;
};

template <class T> T* Component::GetComponent() const { return owner_ ? owner_->GetComponent<T>() : nullptr; }

}  // namespace engine
