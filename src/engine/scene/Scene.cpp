/*
 * Owns the top-level objects and handles copying, deferred destruction and the update list for the
 * tree below them. roots_ and segments_ run in parallel, so AdoptRoot and ReleaseRoot change both.
 * Destroy only marks and queues; the hooks run and the memory is freed when the queue is
 * processed. Instantiate builds the whole copy with its hooks held back, redirects references and
 * then activates it. Changes in the tree go through UpdatableChanged, and the next Updatable call
 * gathers again just the segments marked stale.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Transform.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *owned;
    if (parent)
        parent->AdoptChild(std::move(owned), parent->ChildCount());
    else
        AdoptRoot(std::move(owned), roots_.size());
    return ref;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object, size_t index) {
    object->SetParentPointer(nullptr);
    // Clamping lets callers pass any large index to mean the end.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), UpdatableSegment{});
    updatableStale_ = true;
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    segments_.erase(segments_.begin() + (it - roots_.begin()));
    roots_.erase(it);
    updatableStale_ = true;
    return owned;
}

// Copies depth first and records each original with its copy in the map, so that references can be
// redirected once the whole tree exists. Children and components already marked for destruction
// are left out. The transform, at index 0, is swapped into the slot the new object already has;
// the other components are adopted.
std::unique_ptr<SceneObject> Scene::CloneTree(const SceneObject& original, CopyMap& map) {
    auto copy = std::make_unique<SceneObject>(*this, original.Name());
    map.Add(original, *copy);
    copy->SetActive(original.ActiveSelf());
    copy->SetLayer(original.Layer());
    const auto& components = original.Components();
    std::unique_ptr<Component> transform = components[0]->Clone();
    map.Add(*components[0], *transform);
    copy->SwapTransformFromClone(std::move(transform));
    for (size_t i = 1; i < components.size(); ++i) {
        if (components[i]->destroyRequested_) continue;
        std::unique_ptr<Component> c = components[i]->Clone();
        map.Add(*components[i], *c);
        copy->AdoptComponent(std::move(c));
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        if (original.Child(i).destroyRequested_) continue;
        copy->AdoptChild(CloneTree(original.Child(i), map), copy->ChildCount());
    }
    return copy;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    CopyMap map;
    // Holds back Awake and OnEnable while the copy is built, as a hook run now could follow
    // references that still point into the template.
    ++awakeSuspended_;
    std::unique_ptr<SceneObject> copy = CloneTree(original, map);
    SceneObject& ref = *copy;
    if (parent)
        parent->AdoptChild(std::move(copy), parent->ChildCount());
    else
        AdoptRoot(std::move(copy), roots_.size());
    ref.GetTransform().MarkWorldDirty();
    ref.GetTransform().OnParentChanged();
    std::vector<Component*> copied;
    ref.GetComponentsInChildren<Component>(copied, true);
    for (Component* c : copied) c->RemapReferences(map);
    --awakeSuspended_;
    // A copy that is not active in the hierarchy gets no hooks here; they run when SetActive or
    // SetParent later makes it active.
    if (ref.ActiveInHierarchy()) ref.PropagateActivation(true);
    return ref;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    objectQueue_.emplace_back(&object);
    if (SceneObject* parent = object.Parent()) parent->ChildrenChanged();  // it no longer counts as a child
}

void Scene::Destroy(Component& component) {
    if (&component == &component.GetSceneObject().GetTransform()) {
        Log::Error("Destroy: a transform cannot be removed from " + component.GetSceneObject().Name());
        return;
    }
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentQueue_.emplace_back(&component);
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (inFramePass_) {
        Destroy(object);
        return;
    }
    DestroyNow(object);
}

void Scene::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    // UnloadScene reads the flag on top-level objects only, so it does not follow an object that
    // is later moved out of this root.
    root->dontDestroyOnLoad_ = true;
}

void Scene::UnloadScene() {
    std::vector<SceneObject*> doomed;
    for (auto& root : roots_)
        if (!root->dontDestroyOnLoad_) doomed.push_back(root.get());
    for (SceneObject* o : doomed) Destroy(*o);
    if (!inFramePass_) ProcessDestroyQueue();
}

void Scene::DestroyAll() {
    // Hooks may create objects; keep going until none is left.
    while (!roots_.empty()) {
        std::vector<Handle<SceneObject>> all;
        // Reverse order: with top-level objects A, B and C, the hooks of C run first and those of
        // A last.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) all.emplace_back(it->get());
        DestroyTogether(all);
    }
    objectQueue_.clear();
    componentQueue_.clear();
}

// For "A/B/C" the first top-level object named A gets "B/C" to search. If that fails the result is
// nullptr, even when a later top-level object has the same name.
SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_)
        if (root->Name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

// Runs the hooks of the object's components and then of its children, without freeing anything.
// Each flag changes before its hook is called, so a hook that leads back here does not run twice.
// A component that never woke gets no OnDestroy.
void Scene::RunDestroyHooks(SceneObject& object) {
    RoutineScheduler* routines = Engine::Current() ? &Engine::Current()->Routines() : nullptr;
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_ && !c->destroyHookRun_) {
            c->destroyHookRun_ = true;
            c->OnDestroy();
        }
        if (routines) routines->StopAllOf(c);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) RunDestroyHooks(object.Child(i));
}

void Scene::DestroyNow(SceneObject& object) { DestroyTogether({Handle<SceneObject>(&object)}); }

void Scene::DestroyTogether(const std::vector<Handle<SceneObject>>& objects) {
    // Every destroy hook runs while all of these still exist, so a hook may still read the
    // others (the save store collects the sections of managers destroyed alongside it).
    for (const auto& h : objects)
        if (SceneObject* o = h.Get()) {
            if (!o->destroyRequested_ && o->Parent()) o->Parent()->ChildrenChanged();
            // Set before the hooks and the release, so ReleaseChild does not tell the parent a
            // second time.
            o->destroyRequested_ = true;
            RunDestroyHooks(*o);
        }
    // If one object lies below another in the list, freeing the upper one frees both, and the
    // lower one's handle then yields null.
    for (const auto& h : objects)
        if (SceneObject* o = h.Get()) {
            std::unique_ptr<SceneObject> owned = o->Parent() ? o->Parent()->ReleaseChild(*o) : ReleaseRoot(*o);
            owned.reset();
        }
}

void Scene::ProcessDestroyQueue() {
    // Destroy hooks may queue more; loop until both queues are empty.
    while (!objectQueue_.empty() || !componentQueue_.empty()) {
        std::vector<Handle<Component>> components;
        // Swapped out first, so that requests made by hooks land in the emptied queue and are
        // handled in the next round.
        components.swap(componentQueue_);
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_ && !c->destroyHookRun_) {
                c->destroyHookRun_ = true;
                c->OnDestroy();
            }
            if (Engine::Current()) Engine::Current()->Routines().StopAllOf(c);
            // The hooks may have freed the component, so the handle is tested again.
            if (h) c->GetSceneObject().RemoveComponentNow(*c);
        }
        std::vector<Handle<SceneObject>> objects;
        objects.swap(objectQueue_);
        DestroyTogether(objects);
    }
}

void Scene::UpdatableChanged(const SceneObject& where) {
    const SceneObject* root = &where;
    while (root->Parent()) root = root->Parent();
    // Runs of changes (a level being built) fall below one top-level object: try the last first.
    if (lastChangedRoot_ >= roots_.size() || roots_[lastChangedRoot_].get() != root) {
        auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
        if (it == roots_.end()) return;  // not in the tree (a copy being put together): joining it marks it
        // The remembered index can go out of date when roots come or go, which is why it is
        // checked against the root before use.
        lastChangedRoot_ = static_cast<size_t>(it - roots_.begin());
    }
    segments_[lastChangedRoot_].stale = true;
    updatableStale_ = true;
}

// With three top-level objects and a change below the second, only the second is walked again; the
// other two segments are appended as they were. The result refers to a member that the next
// rebuild overwrites, so a caller looping over it must not call this again after a change.
const std::vector<Component*>& Scene::Updatable() {
    if (!updatableStale_) return updatable_;
    struct Walker {
        std::vector<Component*>& out;
        void Visit(const SceneObject& o) {
            // A switched-off object ends the walk here, so nothing below it is listed.
            if (!o.ActiveSelf()) return;
            const auto& components = o.Components();
            for (size_t i = 1; i < components.size(); ++i)  // the transform has no frame hooks
                if (components[i]->Enabled() && components[i]->FrameHooks()) out.push_back(components[i].get());
            for (size_t i = 0; i < o.ChildCount(); ++i)
                if (o.ChildHoldsComponents(i)) Visit(o.Child(i));
        }
    };
    updatableStale_ = false;
    updatable_.clear();
    for (size_t i = 0; i < roots_.size(); ++i) {
        UpdatableSegment& segment = segments_[i];
        if (segment.stale) {
            segment.stale = false;
            segment.components.clear();
            Walker{segment.components}.Visit(*roots_[i]);
        }
        updatable_.insert(updatable_.end(), segment.components.begin(), segment.components.end());
    }
    return updatable_;
}

void Scene::Describe(StateWriter& out) const {
    out.Key("roots");
    out.BeginArray();
    for (auto& root : roots_) DescribeObject(*root, out);
    out.EndArray();
}

void Scene::DescribeObject(const SceneObject& o, StateWriter& out) {
    const Transform& t = o.GetTransform();
    out.BeginObject();
    out.Field("name", o.Name());
    out.Field("active", o.ActiveSelf());
    out.Field("position", t.LocalPosition());
    // Angles a hair below 360 would print as "360"; they read as 0, keeping dumps in [0, 360).
    Vector3 euler = t.LocalEulerAngles();
    for (float* a : {&euler.x, &euler.y, &euler.z})
        if (*a > 359.9995f) *a = 0;
    out.Field("eulerAngles", euler);
    out.Field("scale", t.LocalScale());
    out.Field("worldPosition", t.Position());
    out.Key("components");
    out.BeginArray();
    for (auto& c : o.Components()) {
        // A transform with another type name, such as one put in by SwapTransform, is still listed
        // so that its own state is written.
        if (c.get() == &t && c->TypeName() == "Transform") continue;  // placement is above
        out.BeginObject();
        out.Field("type", c->TypeName());
        c->DescribeState(out);
        out.EndObject();
    }
    out.EndArray();
    out.Key("children");
    out.BeginArray();
    for (size_t i = 0; i < o.ChildCount(); ++i) DescribeObject(o.Child(i), out);
    out.EndArray();
    out.EndObject();
}

}  // namespace engine
