/*
 * Handles a component's enabled state, routines and class identity. Hooks run on a switch only
 * when the component is attached, awoken and on an active object. Class numbers come from one
 * locked table, with a cache per thread in front of it.
 */
#include "engine/scene/Component.h"

#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/StackTrace.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Transform.h"

namespace engine {

// Owner, lifecycle flags and class number start from their defaults, so a copy of a running
// component has to be attached and awoken anew.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Comes before the return below, so the scene also hears of changes to components not yet
    // awoken.
    if (owner_) owner_->GetScene().UpdatableChanged(*owner_);
    if (!owner_ || !awoken_ || !owner_->ActiveInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Instance().Routines().Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) {
    // Unlike starting a routine, stopping one without an engine does nothing.
    if (Engine* e = Engine::Current()) e->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->Routines().StopAllOf(this);
}

std::uint32_t Component::ClassNumber(const std::type_info& type) {
    // Hashing a type's name under a lock for each attach was a tenth of a maze's build; the
    // same type_info object is the same class, so each thread keeps what it has asked by address.
    thread_local std::unordered_map<const std::type_info*, std::uint32_t> known;
    if (auto found = known.find(&type); found != known.end()) return found->second;
    const std::uint32_t number = NumberOfClass(type);
    known.emplace(&type, number);
    return number;
}

std::uint32_t Component::NumberOfClass(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard lock(mutex);
    auto [entry, added] = numbers.try_emplace(std::type_index(type), 0);
    // The size already counts the new entry, so numbering starts at 1 and 0 stays free for
    // unattached components.
    if (added) entry->second = static_cast<std::uint32_t>(numbers.size());
    return entry->second;
}

std::string Component::FullTypeName() const { return Demangle(typeid(*this).name()); }

std::string Component::TypeName() const {
    std::string full = FullTypeName();
    size_t pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

}  // namespace engine
