// The simulated push service in the browser build, which has one thread: its rounds run on the
// frame loop, each once its wait has passed in wall-clock or game time, whichever comes first.
#include <emscripten.h>

#include "engine/push/SimulatedPushMessaging.h"
#include "engine/scene/Engine.h"

namespace engine {

struct SimulatedPushMessaging::Pacing {
    double startedAt = emscripten_get_now();  // milliseconds, when the current wait began
    double gameStart = -1;                    // game time the current wait began at; -1: not yet seen
    double waitSeconds = 0;
    bool refresh = false;

    void WaitFor(std::chrono::milliseconds duration, double gameTime) {
        startedAt = emscripten_get_now();
        gameStart = gameTime;
        waitSeconds = std::chrono::duration<double>(duration).count();
    }
    bool WaitOver(double gameTime) const {
        return emscripten_get_now() - startedAt >= waitSeconds * 1000 || gameTime - gameStart >= waitSeconds;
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
    const double gameTime = Engine::Instance().Time().time;
    if (pacing.gameStart < 0) pacing.gameStart = gameTime;
    if (!pacing.WaitOver(gameTime)) return;
    Round(pacing.refresh);
    pacing.refresh = false;
    pacing.WaitFor(settings_.pollInterval, gameTime);
}

}  // namespace engine
