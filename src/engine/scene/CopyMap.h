#pragma once
// The originals and copies of one template copy, so that copied components can point at the
// copy's own parts instead of the template's.

#include <unordered_map>

#include "engine/scene/Handle.h"

namespace engine {

class CopyMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }
    /// The copy of `original`, or nullptr when it is not part of the copied subtree.
    Object* CopyOf(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    /// A handle to the copy of the target when the target was copied; the same handle otherwise.
    template <class T> Handle<T> Remap(const Handle<T>& h) const {
        if (Object* copy = CopyOf(h.Get())) return Handle<T>(dynamic_cast<T*>(copy));
        return h;
    }
    template <class T> T* Remap(T* p) const {
        if (Object* copy = CopyOf(p)) return dynamic_cast<T*>(copy);
        return p;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
