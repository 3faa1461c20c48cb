#pragma once
// A multicast callback list that one thread may raise while others add and remove handlers,
// for events that a platform library raises on its own threads (push messages). Handlers are
// called in subscription order, outside the list's lock. Remove waits until no other thread is
// still inside the removed handler, so an object that unsubscribes in its destructor is never
// called afterwards; a handler may remove itself (or others) while it runs.
//
// Event (Event.h) stays the type of main-thread events: it takes no lock on every raise, which
// the per-frame events of the scroll views, buttons and tweens would otherwise pay for.

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

namespace engine {

template <class... Args>
class ConcurrentEvent {
public:
    using Handler = std::function<void(Args...)>;

    ConcurrentEvent() = default;
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    /// Adds a handler at the end of the list; returns the id that removes it.
    SubscriptionId Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastId_;
    }

    /// Removes one subscription and returns once no other thread runs its handler any more.
    /// Unknown ids are ignored. Returns whether one was removed.
    bool Remove(SubscriptionId id) {
        std::unique_lock lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
        if (it == entries_.end()) return false;
        std::shared_ptr<Entry> entry = *it;
        entries_.erase(it);
        entry->removed = true;
        const int ownCalls = CallsOnThisThread(entry.get());
        finished_.wait(lock, [&] { return entry->running == ownCalls; });
        return true;
    }

    /// Calls every handler present when the call began, in subscription order, skipping those
    /// removed meanwhile.
    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            {
                std::lock_guard lock(mutex_);
                if (entry->removed) continue;
                ++entry->running;
            }
            RunningHere().push_back(entry.get());
            entry->handler(args...);
            RunningHere().pop_back();
            {
                std::lock_guard lock(mutex_);
                --entry->running;
            }
            finished_.notify_all();
        }
    }

    /// Number of handlers subscribed now.
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
        bool removed = false;  // guarded by mutex_
        int running = 0;       // threads inside the handler now; guarded by mutex_
    };

    /// The handlers the calling thread is inside, innermost last (any ConcurrentEvent).
    static std::vector<const void*>& RunningHere() {
        thread_local std::vector<const void*> running;
        return running;
    }
    static int CallsOnThisThread(const Entry* entry) {
        const auto& running = RunningHere();
        return static_cast<int>(std::count(running.begin(), running.end(), static_cast<const void*>(entry)));
    }

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionId lastId_ = 0;
};

}  // namespace engine
