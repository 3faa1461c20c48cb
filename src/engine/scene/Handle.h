#pragma once
// Weak references to engine objects. A Handle reads as absent (null) once its target has been
// destroyed, so components can keep references to objects that others may destroy.

#include <memory>

namespace engine {

/// Base of everything a Handle can point at (scene objects, components). Not copyable as an
/// identity: a copy is a new object with its own liveness.
class Object {
public:
    Object() = default;
    Object(const Object&) : alive_(std::make_shared<bool>(true)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *alive_ = false; }

    /// Internal: the flag that handles watch.
    const std::shared_ptr<bool>& AliveFlag() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), alive_(target ? target->AliveFlag() : nullptr) {}
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : target_(other.Get()), alive_(other.Get() ? other.Get()->AliveFlag() : nullptr) {}

    /// The target, or nullptr when there is none or it was destroyed.
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { target_ = nullptr; alive_.reset(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
