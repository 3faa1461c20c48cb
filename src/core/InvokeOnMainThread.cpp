/*
 * Queues callbacks under one class-wide lock and runs them from the dispatcher's Update.
 * CreateInstance must come first, since Action finds the queue through instance_. OnDestroy clears
 * that pointer, and Action then logs and drops callbacks until a new dispatcher exists.
 */
#include "core/InvokeOnMainThread.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {

// Re-entrant because Action still holds it when QueueAction takes it again; a plain mutex would
// deadlock there.
std::recursive_mutex& InvokeOnMainThread::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

void InvokeOnMainThread::CreateInstance() {
    {
        std::lock_guard lock(Lock());
        if (instance_) return;
    }
    engine::Scene& scene = engine::Engine::Instance().GetScene();
    engine::SceneObject& host = scene.CreateObject("InvokeOnMainThread");
    InvokeOnMainThread& dispatcher = host.AddComponent<InvokeOnMainThread>();
    {
        std::lock_guard lock(Lock());
        instance_ = &dispatcher;
    }
    scene.DontDestroyOnLoad(host);
    dispatcher.Init();
}

void InvokeOnMainThread::Action(Callback action, std::any arg) {
    std::lock_guard lock(Lock());
    if (!instance_) {
        engine::Log::Error("InvokeOnMainThread", "Action called before CreateInstance; the callback is dropped.");
        return;
    }
    instance_->QueueAction(std::move(action), std::move(arg));
}

void InvokeOnMainThread::Init() {
    std::lock_guard lock(Lock());
    actions_.clear();
}

void InvokeOnMainThread::QueueAction(Callback action, std::any arg) {
    std::lock_guard lock(Lock());
    actions_.push_back({std::move(action), std::move(arg)});
}

void InvokeOnMainThread::Update() {
    // Held for the whole batch: a thread that queues now waits until the batch is done.
    std::lock_guard lock(Lock());
    while (!actions_.empty()) {
        // Taken off the queue before it runs, so a callback that throws is already gone when the
        // loop goes on.
        Entry entry = std::move(actions_.front());
        actions_.pop_front();
        try {
            // An empty std::function would throw when called, so it is skipped without an error
            // line.
            if (entry.action) entry.action(entry.arg);
        } catch (const std::exception& failure) {
            engine::Log::Exception("InvokeOnMainThread", std::string("A queued callback failed: ") + failure.what());
        } catch (...) {
            engine::Log::Exception("InvokeOnMainThread", "A queued callback failed with an unknown exception.");
        }
    }
}

void InvokeOnMainThread::OnDestroy() {
    std::lock_guard lock(Lock());
    // A copy being destroyed must leave the live dispatcher registered.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace Tarnwick
