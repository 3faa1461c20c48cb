#pragma once
// A callback list that an ads SDK raises from any of its threads while the game subscribes and
// unsubscribes on the main thread. Handlers run outside the lock, in subscription order, so a
// handler may unsubscribe (itself or others) while the event is raised.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::ads {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; returns the id that removes it (never 0).
    std::uint64_t Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    /// Removes one subscription; unknown ids are ignored.
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    /// Calls the handlers subscribed when the call began; any thread.
    void Invoke(Args... args) const {
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (auto& entry : handlers) entry.second(args...);
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::uint64_t, Handler>> handlers_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine::ads
