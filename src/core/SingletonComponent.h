#pragma once
// Makes a scene component the one reachable instance of its class: class SoundManager derives
// from SingletonComponent<SoundManager> and is reached everywhere as SoundManager::Instance().

#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/StackTrace.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {

template <class T>
class SingletonComponent : public engine::ComponentOf<T> {
public:
    /// The registered instance; looked up with the engine's find-first-object-of-type when the
    /// slot is empty or its component was destroyed. May return nullptr (and then warns).
    static T* Instance() {
        if (!slot_ && engine::Engine::Current())
            slot_ = engine::Engine::Current()->GetScene().template FindObjectOfType<T>();
        if (!slot_)
            engine::Log::Warning("SingletonComponent", "Returning null instance for component of type " + FullName() + ".");
        return slot_.Get();
    }

    /// Whether an instance is registered and not destroyed; never searches, never logs.
    static bool Exists() { return static_cast<bool>(slot_); }

    /// Registers this object's component of class T unless another live one is registered.
    bool SetInstance() {
        T* mine = this->template GetComponent<T>();
        if (slot_ && slot_.Get() != mine) {
            engine::Log::Warning("SingletonComponent", "Instance already set for type " + FullName());
            return false;
        }
        slot_ = engine::Handle<T>(mine);
        return true;
    }

    /// Creation step: registers the instance. Subclasses call this first in their own Awake.
    void Awake() override { SetInstance(); }

    /// T's full class name, namespace included.
    static std::string FullName() { return engine::Demangle(typeid(T).name()); }

private:
    static inline engine::Handle<T> slot_;
};

}  // namespace Tarnwick
