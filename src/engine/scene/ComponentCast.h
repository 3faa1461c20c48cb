#pragma once
// A component as a class it may be (its own, a base or an interface), as dynamic_cast gives it,
// with the answer kept per concrete class. dynamic_cast compares class names as strings on
// every class that does not match, and the walks of each frame (layout, UI hit tests, look-ups
// by class) ask it about every component they pass; the place of a base within a concrete
// class never changes, so the first answer serves for every later object of that class.

#include <cstdint>
#include <cstddef>
#include <typeinfo>
#include <unordered_map>

namespace engine {

/// `component` as a T*, or nullptr when it is none or null: what dynamic_cast<T*> returns.
template <class T, class C> T* ComponentCast(C* component) {
    if (!component) return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    // Per concrete class met so far: where its T starts relative to its C, or kNone.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto [entry, added] = offsets.try_emplace(&typeid(*component), kNone);
    const char* from = reinterpret_cast<const char*>(component);
    if (added)
        if (T* cast = dynamic_cast<T*>(component)) entry->second = reinterpret_cast<const char*>(cast) - from;
    if (entry->second == kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(from) + entry->second);
}

}  // namespace engine
