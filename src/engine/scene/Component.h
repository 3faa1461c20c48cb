#pragma once
// A behaviour attached to a scene object and called by the engine at fixed points of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class CopyMap;
class StateWriter;

class Component : public Object {
public:
    Component() = default;
    /// Copies the component's settings; the copy belongs to no object until added to one.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    /// Whether the component belongs to an object yet (a copy does not until it is added).
    bool Attached() const { return owner_ != nullptr; }
    Transform& GetTransform() const;
    /// The sibling component of class T on the same scene object, or nullptr.
    template <class T> T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    /// Enables or disables this component (OnEnable / OnDisable run when that changes its state).
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a frame-stepped routine owned by this component; it runs at once up to its first
    /// wait and is stopped when the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Class name without namespace ("SphereCollider"), used in scene dumps.
    std::string TypeName() const;
    /// Class name with namespace ("Tarnwick::SoundManager").
    std::string FullTypeName() const;

    // Engine calls. Overrides need not call the base versions.
    virtual void Awake() {}                               ///< creation (first time the object is active)
    virtual void OnEnable() {}
    virtual void Start() {}                               ///< once, before the first Update
    virtual void Update() {}                              ///< every frame
    virtual void LateUpdate() {}                          ///< every frame, after all Updates
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}   ///< a collider started to overlap this object's trigger (or this object's collider a trigger)
    virtual void OnPointerEnter() {}                      ///< the pointer ray started to hit this object's collider
    virtual void OnPointerOver() {}                       ///< ... and still hits it this frame
    virtual void OnPointerExit() {}                       ///< ... and no longer hits it
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// A child of this object joined or left it, moved among its siblings, was switched on or
    /// off, or is about to be destroyed.
    virtual void OnTransformChildrenChanged() {}

    /// Writes the component's state for scene dumps (fields beyond "type").
    virtual void DescribeState(StateWriter& /*out*/) const {}
    /// After a template copy: redirect references into the template onto the copy.
    virtual void RemapReferences(const CopyMap& /*map*/) {}
    /// A copy of this component's settings (see ComponentOf).
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Whether its class has a Start, Update or LateUpdate of its own (see ComponentOf); the
    /// frame loop passes over components without, such as the thousands of a maze's walls.
    virtual bool HasFrameHooks() const { return true; }

    // Internal: lifecycle bookkeeping used by SceneObject and the frame loop.
    void AttachTo(SceneObject& owner) {
        owner_ = &owner;
        frameHooks_ = HasFrameHooks();
        castClass_ = ClassNumber(typeid(*this));
    }
    bool FrameHooks() const { return frameHooks_; }
    /// Internal: a small number for the concrete class, given once the component is attached
    /// (0 before), by which ComponentCast keeps its answers.
    std::uint32_t CastClass() const { return castClass_; }
    bool awoken_ = false, started_ = false, enabledCalled_ = false, destroyRequested_ = false, destroyHookRun_ = false;

private:
    /// 1, 2, 3... in the order classes are first attached.
    static std::uint32_t ClassNumber(const std::type_info& type);
    static std::uint32_t NumberOfClass(const std::type_info& type);  // the shared table behind it

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool frameHooks_ = true;
    std::uint32_t castClass_ = 0;
};

/// Gives a component class its Clone (by copy constructor): class Foo : public ComponentOf<Foo>.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool HasFrameHooks() const override {
        // &Derived::Update names Component's own Update unless some class in between declares one.
        using Hook = void (Component::*)();
        return !std::is_same_v<decltype(&Derived::Start), Hook> || !std::is_same_v<decltype(&Derived::Update), Hook> ||
               !std::is_same_v<decltype(&Derived::LateUpdate), Hook>;
    }
};

}  // namespace engine

#include "engine/scene/SceneObject.h"  // completes Component::GetComponent
