#pragma once
// Runs callbacks handed in from any thread on the main thread, at the next frame, in the order
// they were queued. The dispatcher is one scene component that survives scene changes; its
// queue is guarded by one re-entrant lock for the class, so a callback may queue another one
// (which runs in the same batch).
//
// A callback that throws is logged as an exception and dropped; the ones behind it still run.

#include <any>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/scene/Component.h"

namespace Tarnwick {

class InvokeOnMainThread : public engine::ComponentOf<InvokeOnMainThread> {
public:
    /// A queued callback; it receives the argument it was queued with.
    using Callback = std::function<void(const std::any& arg)>;

    InvokeOnMainThread() = default;
    /// A copy is not a dispatcher and holds no callbacks.
    InvokeOnMainThread(const InvokeOnMainThread& other) : ComponentOf(other) {}

    /// Creates the dispatcher (scene object "InvokeOnMainThread") unless a live one exists.
    /// Main thread, before the first Action.
    static void CreateInstance();
    /// Queues `action` with `arg` for the next frame; any thread. Without a dispatcher the
    /// callback is dropped with an error line.
    static void Action(Callback action, std::any arg = {});

    /// Instance side of CreateInstance: starts with an empty queue.
    void Init();
    /// Instance side of Action: appends under the class lock.
    void QueueAction(Callback action, std::any arg);

    /// Runs every queued callback, including those queued while the batch runs.
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        Callback action;
        std::any arg;
    };
    static std::recursive_mutex& Lock();

    static inline InvokeOnMainThread* instance_ = nullptr;  // guarded by Lock()
    std::deque<Entry> actions_;                             // guarded by Lock()
};

}  // namespace Tarnwick
