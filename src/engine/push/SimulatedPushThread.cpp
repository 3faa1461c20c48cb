// The simulated push service's thread: it waits (in wall-clock or frame time, whichever passes
// first) and does its rounds, and the main thread lets it catch up with the frames.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/push/SimulatedPushMessaging.h"
#include "engine/scene/Engine.h"

namespace engine {

struct SimulatedPushMessaging::Pacing {
    /// Sleeps up to `duration`; false when the service is stopping.
    bool Wait(std::chrono::milliseconds duration);

    mutable std::mutex mutex;
    std::condition_variable wake;      // the service's thread waits on it
    std::condition_variable caughtUp;  // the main thread waits on it
    bool stopping = false;             // guarded by mutex
    bool refreshRequested = false;     // guarded by mutex
    double frameClock = 0;             // seconds of frames run (unscaled, so also while paused); guarded by mutex
    bool waiting = false;              // the thread waits in Wait; guarded by mutex
    double deadline = 0;               // frame-clock time its wait ends at; guarded by mutex
    std::thread thread;
};

SimulatedPushMessaging::SimulatedPushMessaging(SimulatedPushSettings settings)
    : settings_(std::move(settings)), pacing_(std::make_unique<Pacing>()) {
    pacing_->thread = std::thread([this] {
        Pacing& pacing = *pacing_;
        if (!pacing.Wait(settings_.registrationDelay)) return;
        bool refresh = settings_.refreshToken;
        for (;;) {
            {
                std::lock_guard lock(pacing.mutex);
                if (pacing.stopping) return;
                refresh = refresh || pacing.refreshRequested;
                pacing.refreshRequested = false;
            }
            Round(refresh);
            refresh = false;
            if (!pacing.Wait(settings_.pollInterval)) return;
        }
    });
}

SimulatedPushMessaging::~SimulatedPushMessaging() {
    {
        std::lock_guard lock(pacing_->mutex);
        pacing_->stopping = true;
    }
    pacing_->wake.notify_all();
    pacing_->thread.join();
}

void SimulatedPushMessaging::RefreshToken() {
    {
        std::lock_guard lock(pacing_->mutex);
        pacing_->refreshRequested = true;
    }
    pacing_->wake.notify_all();
}

bool SimulatedPushMessaging::Stopping() const {
    std::lock_guard lock(pacing_->mutex);
    return pacing_->stopping;
}

void SimulatedPushMessaging::BeginFrame() {
    Pacing& pacing = *pacing_;
    std::unique_lock lock(pacing.mutex);
    // The frames' own clock, not game time: a phone delivers messages while the game is paused.
    pacing.frameClock += Engine::Instance().Time().unscaledDeltaTime;
    // A lockstep run lets the service's work fall between frames, however long it takes, so a
    // loaded machine runs the same game; a live one never stalls its frames for long.
    const bool lockstep = Engine::Instance().Lockstep();
    if (lockstep) pacing.caughtUp.wait(lock, [&] { return pacing.stopping || pacing.waiting; });
    if (!pacing.waiting || pacing.frameClock < pacing.deadline) return;
    pacing.wake.notify_all();
    auto caughtUp = [&] { return pacing.stopping || (pacing.waiting && pacing.deadline > pacing.frameClock); };
    if (lockstep)
        pacing.caughtUp.wait(lock, caughtUp);
    else
        pacing.caughtUp.wait_for(lock, std::chrono::milliseconds(250), caughtUp);
}

bool SimulatedPushMessaging::Pacing::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    deadline = frameClock + std::chrono::duration<double>(duration).count();
    waiting = true;
    caughtUp.notify_all();
    wake.wait_for(lock, duration, [this] { return stopping || refreshRequested || frameClock >= deadline; });
    waiting = false;
    return !stopping;
}

}  // namespace engine
