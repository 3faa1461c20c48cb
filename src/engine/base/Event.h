#pragma once
// Multicast callback list: handlers are added and removed one by one and called in
// subscription order. A handler may remove itself (or others) while the event is raised.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription of an Event; 0 is never a valid id.
using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler at the end of the list; returns the id that removes it.
    SubscriptionId Add(Handler handler) {
        SubscriptionId id = ++lastId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    /// Removes one subscription; unknown ids are ignored. Returns whether one was removed.
    bool Remove(SubscriptionId id) {
        for (auto& entry : handlers_)
            if (entry.id == id && entry.handler) {
                entry.handler = nullptr;  // compacted after the outermost Invoke
                if (invokeDepth_ == 0) Compact();
                return true;
            }
        return false;
    }
    void Clear() {
        for (auto& entry : handlers_) entry.handler = nullptr;
        if (invokeDepth_ == 0) handlers_.clear();
    }
    /// Calls every handler present when the call began, in subscription order.
    void Invoke(Args... args) {
        ++invokeDepth_;
        size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!handlers_[i].handler) continue;
            Handler h = handlers_[i].handler;  // the list may grow while h runs
            h(args...);
        }
        if (--invokeDepth_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& entry : handlers_) n += entry.handler ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }
    std::vector<Entry> handlers_;
    SubscriptionId lastId_ = 0;
    int invokeDepth_ = 0;
};

}  // namespace engine
