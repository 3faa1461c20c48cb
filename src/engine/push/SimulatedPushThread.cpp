// The simulated push service's thread: it waits (in wall-clock or game time, whichever passes
// first) and does its rounds, and the main thread lets it catch up with game time.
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
    double gameTime = 0;               // seconds, as of the latest frame; guarded by mutex
    bool waiting = false;              // the thread waits in Wait; guarded by mutex
    double gameDeadline = 0;           // game time its wait ends at; guarded by mutex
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
    pacing.gameTime = Engine::Instance().Time().time;
    if (!pacing.waiting || pacing.gameTime < pacing.gameDeadline) return;
    pacing.wake.notify_all();
    pacing.caughtUp.wait_for(lock, std::chrono::milliseconds(250),
                             [&] { return pacing.waiting && pacing.gameDeadline > pacing.gameTime; });
}

bool SimulatedPushMessaging::Pacing::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    gameDeadline = gameTime + std::chrono::duration<double>(duration).count();
    waiting = true;
    caughtUp.notify_all();
    wake.wait_for(lock, duration, [this] { return stopping || refreshRequested || gameTime >= gameDeadline; });
    waiting = false;
    return !stopping;
}

}  // namespace engine
