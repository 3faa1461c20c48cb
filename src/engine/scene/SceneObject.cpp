/*
 * Keeps one node of the scene tree consistent: its components, its children and which hooks have
 * run. The transform sits at components_[0] from construction on and can be replaced but not
 * removed. Adopting or removing children and components marks the scene's update list and adjusts
 * content_ and childContent_, which count the objects in a subtree that have a component besides
 * the transform. Moving an object releases it from one list and adopts it into another; SetParent
 * then runs activation hooks only if the object's state in the hierarchy changed.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->AttachTo(*this);
    transform->awoken_ = true;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    children_.clear();  // children first, while this object still exists
    components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == active_) return;
    // Below a switched-off parent both readings are false, so no activation hook runs; the update
    // list is still marked and the parent still told.
    bool before = ActiveInHierarchy();
    active_ = active;
    scene_->UpdatableChanged(*this);
    bool after = ActiveInHierarchy();
    if (before != after) PropagateActivation(after);
    if (parent_) parent_->ChildrenChanged();
}

void SceneObject::ChildrenChanged() {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i].get(); !c->destroyHookRun_) c->OnTransformChildrenChanged();
}

// A component gets Awake once and then OnEnable before the next component's turn, and an object's
// components come before its children. Children that are switched off themselves are skipped,
// since their state in the hierarchy does not change. While Instantiate holds hooks back this does
// nothing; Instantiate calls it when the copy is whole.
void SceneObject::PropagateActivation(bool nowActive) {
    if (scene_->AwakeSuspended()) return;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!active_ || !ActiveInHierarchy()) return;  // Awake deactivated us
            if (c->Enabled() && !c->enabledCalled_) {
                // Set before the call, so that activation reached again from inside the hook does
                // not enable this component twice.
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->PropagateActivation(nowActive);
}

void SceneObject::AdoptComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->AttachTo(*this);
    components_.push_back(std::move(component));
    scene_->UpdatableChanged(*this);
    if (components_.size() == 2) AddContent(1);  // the first besides the transform
    if (scene_->AwakeSuspended() || !ActiveInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have switched the object off, or off and on again, in which case OnEnable has
    // already run.
    if (c->Enabled() && ActiveInHierarchy() && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void SceneObject::SwapTransform(std::unique_ptr<Transform> replacement) {
    replacement->CopyPlacementFrom(*transform_);
    replacement->AttachTo(*this);
    replacement->awoken_ = true;
    // Pointed at the replacement before the assignment below frees the old transform.
    transform_ = replacement.get();
    components_[0] = std::move(replacement);
    transform_->MarkWorldDirty();
    transform_->OnParentChanged();
}

void SceneObject::SwapTransformFromClone(std::unique_ptr<Component> transform) {
    auto* t = dynamic_cast<Transform*>(transform.get());
    assert(t);
    transform.release();
    std::unique_ptr<Transform> owned(t);
    owned->AttachTo(*this);
    owned->awoken_ = true;
    transform_ = owned.get();
    components_[0] = std::move(owned);
    transform_->MarkWorldDirty();
}

// Frees the component without calling hooks; ProcessDestroyQueue runs them first. A size that
// drops to 1 means only the transform is left, so the object stops counting as content.
void SceneObject::RemoveComponentNow(Component& component) {
    assert(&component != transform_);
    size_t before = components_.size();
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    scene_->UpdatableChanged(*this);
    if (before > 1 && components_.size() == 1) AddContent(-1);
}

// Walks from this object to the top, adding delta to each content_ and to the matching slot in the
// parent's childContent_. If C lies below B below A and gets its first component, C, B and A each
// gain 1, as do B's slot for C and A's slot for B. The slots are found through indexInParent_, so
// children must be renumbered before this is called.
void SceneObject::AddContent(std::int64_t delta) {
    for (SceneObject* o = this;; o = o->parent_) {
        o->content_ += delta;
        if (!o->parent_) return;
        o->parent_->childContent_[o->indexInParent_] += delta;
    }
}

void SceneObject::RenumberChildren(size_t first) {
    for (size_t i = first; i < children_.size(); ++i) children_[i]->indexInParent_ = i;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child, size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    const std::int64_t content = child->content_;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    childContent_.insert(childContent_.begin() + static_cast<std::ptrdiff_t>(index), content);
    RenumberChildren(index);
    scene_->UpdatableChanged(*this);
    // Starts at this object, not at the child: the child's slot was inserted with its count
    // already in it.
    if (content) AddContent(content);
    ChildrenChanged();
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject& child) {
    // The stored index saves a search; the checks on it return nullptr for an object that is not a
    // child here.
    const size_t index = child.indexInParent_;
    if (child.parent_ != this || index >= children_.size() || children_[index].get() != &child) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    childContent_.erase(childContent_.begin() + static_cast<std::ptrdiff_t>(index));
    RenumberChildren(index);
    scene_->UpdatableChanged(*this);
    if (owned->content_) AddContent(-owned->content_);
    owned->parent_ = nullptr;
    if (!owned->destroyRequested_) ChildrenChanged();  // a doomed child stopped counting when it was doomed
    return owned;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("SetParent: cannot attach " + name_ + " below itself");
        return;
    }
    Transform& t = *transform_;
    // World placement is read before the move, as it depends on the old parents.
    Vector3 worldPos = t.Position();
    Quaternion worldRot = t.Rotation();
    Vector3 worldScale = t.LossyScale();
    bool wasActive = ActiveInHierarchy();

    std::unique_ptr<SceneObject> self = parent_ ? parent_->ReleaseChild(*this) : scene_->ReleaseRoot(*this);
    if (parent)
        parent->AdoptChild(std::move(self), parent->ChildCount());
    else
        scene_->AdoptRoot(std::move(self), scene_->Roots().size());

    t.MarkWorldDirty();
    t.OnParentChanged();
    PlacementChanged();
    if (worldPositionStays) {
        Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 2 under a parent of world scale 4 gives local scale 0.5; where the parent's
        // scale is 0, the world value is taken as the local one.
        t.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                         safeDiv(worldScale.z, parentScale.z)});
        t.SetRotation(worldRot);
        t.SetPosition(worldPos);
    }
    bool isActive = ActiveInHierarchy();
    if (wasActive != isActive) PropagateActivation(isActive);
}

size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index counts after removal: with A, B, C, moving A to 1 first leaves B, C and then gives B,
// A, C.
void SceneObject::SetSiblingIndex(size_t index) {
    if (parent_) {
        SceneObject* p = parent_;
        auto self = p->ReleaseChild(*this);
        p->AdoptChild(std::move(self), index);
    } else {
        auto self = scene_->ReleaseRoot(*this);
        scene_->AdoptRoot(std::move(self), index);
    }
}

// The cast gives the largest size_t, which the adopting side clamps to the end of the list.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

// Takes the first child with each name and does not go back to try a later one of the same name.
// An empty path gives this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& child : current->children_)
            if (child->name_ == name) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

}  // namespace engine
