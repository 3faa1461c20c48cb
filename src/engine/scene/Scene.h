#pragma once
// The scene: owns the top-level scene objects, copies templates, runs deferred destruction.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class StateWriter;

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Creates an empty active object under `parent` (nullptr: top level) with local identity.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Copies `original` with all its components and children. The copy keeps the original's
    /// local placement, under `parent` (or at the top level); references between parts of the
    /// template are redirected onto the copy's parts. Creation hooks run once the copy is whole.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    /// Destroys the object (with its children) at the end of the frame; destroy hooks run then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Destroys at once when no frame pass is running, otherwise at the end of the frame.
    void DestroyImmediate(SceneObject& object);
    /// Keeps the top-level object that holds `object` across UnloadScene.
    void DontDestroyOnLoad(SceneObject& object);
    /// Destroys every object not marked to survive, running their destroy hooks.
    void UnloadScene();
    /// Destroys everything (engine shutdown).
    void DestroyAll();

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    /// Top-level object by name, or a '/'-separated path from a top-level object.
    SceneObject* Find(std::string_view path) const;

    /// The engine's find-first-object-of-type: first component of class T (depth first over
    /// the top-level objects in order) on an active object, or nullptr.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots_)
            if (T* found = FindIn<T>(*root, includeInactive)) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
        std::erase_if(out, [](T* t) { return t->GetSceneObject().destroyRequested_; });
        return out;
    }

    /// Writes {"roots": [NODE...]} members into an open object of `out` (see the scene dump).
    void Describe(StateWriter& out) const;
    static void DescribeObject(const SceneObject& object, StateWriter& out);

    // Internal.
    void ProcessDestroyQueue();
    bool AwakeSuspended() const { return awakeSuspended_ > 0; }
    void SetInFramePass(bool inPass) { inFramePass_ = inPass; }
    bool InFramePass() const { return inFramePass_; }
    void AdoptRoot(std::unique_ptr<SceneObject> object, size_t index);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    /// The components that the update pass calls, in hierarchy order. The list is kept from
    /// frame to frame, per top-level object, and gathered again only for a top-level object
    /// below which something the list depends on changed.
    const std::vector<Component*>& Updatable();
    /// Internal: at or below `where` an object or component joined or left, moved, or was
    /// switched on or off, so its top-level object's part of the update list is out of date.
    void UpdatableChanged(const SceneObject& where);
    /// Nothing changed since the list was gathered: each component on it is still enabled, on
    /// an object active in the hierarchy.
    bool UpdatableCurrent() const { return !updatableStale_; }

private:
    template <class T> static T* FindIn(const SceneObject& o, bool includeInactive) {
        if (o.destroyRequested_ || (!includeInactive && !o.ActiveSelf())) return nullptr;
        if (T* t = o.GetComponent<T>()) return t;
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (T* t = FindIn<T>(o.Child(i), includeInactive)) return t;
        return nullptr;
    }
    std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, class CopyMap& map);
    void DestroyNow(SceneObject& object);
    /// Runs the destroy hooks of all `objects` first, then frees them.
    void DestroyTogether(const std::vector<Handle<SceneObject>>& objects);
    void RunDestroyHooks(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Handle<SceneObject>> objectQueue_;
    std::vector<Handle<Component>> componentQueue_;
    /// The update list's part for one top-level object (segments_[i] for roots_[i]).
    struct UpdatableSegment {
        std::vector<Component*> components;
        bool stale = true;
    };
    std::vector<UpdatableSegment> segments_;
    std::vector<Component*> updatable_;  // the segments in order
    bool updatableStale_ = true;         // some segment is stale, or one came or went
    size_t lastChangedRoot_ = 0;         // index of the top-level object last marked
    int awakeSuspended_ = 0;
    bool inFramePass_ = false;
};

}  // namespace engine
