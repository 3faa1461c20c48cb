#pragma once
// A component as a class it may be (its own, a base or an interface), as dynamic_cast gives it,
// with the answer kept per concrete class. dynamic_cast compares class names as strings on
// every class that does not match, and the walks of each frame (layout, UI hit tests, look-ups
// by class) ask it about every component they pass; the place of a base within a concrete
// class never changes, so the first answer serves for every later object of that class.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// `component` (a Component or a class derived from it) as a T*, or nullptr when it is none or
/// null: what dynamic_cast<T*> returns.
template <class T, class C> T* ComponentCast(C* component) {
    if (!component) return nullptr;
    // Until it is attached a component has no class number; dynamic_cast answers alone.
    const std::uint32_t cls = component->CastClass();
    if (cls == 0) return dynamic_cast<T*>(component);
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN, kUnknown = PTRDIFF_MAX;
    // By class number: where a T starts relative to its C, kNone, or kUnknown if not met yet.
    thread_local std::vector<std::ptrdiff_t> offsets;
    if (cls >= offsets.size()) offsets.resize(cls + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[cls];
    const char* from = reinterpret_cast<const char*>(component);
    if (offset == kUnknown) {
        T* cast = dynamic_cast<T*>(component);
        offset = cast ? reinterpret_cast<const char*>(cast) - from : kNone;
    }
    if (offset == kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(from) + offset);
}

}  // namespace engine
