// The simulated push service in the browser build, which has one thread: its rounds run on the
// frame loop, each once its wait has passed in wall-clock or frame time (the frames' unscaled
// deltas), whichever comes first.
#include <emscripten.h>

#include "engine/push/SimulatedPushMessaging.h"
#include "engine/scene/Engine.h"

namespace engine {

struct SimulatedPushMessaging::Pacing {
    double startedAt = emscripten_get_now();  // milliseconds, when the current wait began
    double frameClock = 0;                    // seconds of frames run (unscaled)
    double clockStart = 0;                    // frame clock when the current wait began
    double waitSeconds = 0;
    bool refresh = false;

    void WaitFor(std::chrono::milliseconds duration) {
        startedAt = emscripten_get_now();
        clockStart = frameClock;
        waitSeconds = std::chrono::duration<double>(duration).count();
    }
    bool WaitOver() const {
        return emscripten_get_now() - startedAt >= waitSeconds * 1000 || frameClock - clockStart >= waitSeconds;
    }
};

SimulatedPushMessaging::SimulatedPushMessaging(SimulatedPushSettings settings)
    : settings_(std::move(settings)), pacing_(std::make_unique<Pacing>()) {
    pacing_->waitSeconds = std::chrono::duration<double>(settings_.registrationDelay).count();
    pacing_->refresh = settings_.refreshToken;
}

SimulatedPushMessaging::~SimulatedPushMessaging() = default;

void SimulatedPushMessaging::RefreshToken() {
    pacing_->refresh = true;
    pacing_->waitSeconds = 0;  // a refresh ends the wait, as it wakes the service's thread
}

bool SimulatedPushMessaging::Stopping() const { return false; }

void SimulatedPushMessaging::BeginFrame() {
    Pacing& pacing = *pacing_;
    pacing.frameClock += Engine::Instance().Time().unscaledDeltaTime;
    if (!pacing.WaitOver()) return;
    Round(pacing.refresh);
    pacing.refresh = false;
    pacing.WaitFor(settings_.pollInterval);
}

}  // namespace engine
