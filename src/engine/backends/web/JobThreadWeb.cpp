// The browser build has one thread: a job's steps run one per turn of the page's event loop
// (a zero-delay timeout), between animation frames.
#include <emscripten.h>

#include "engine/base/JobThread.h"

namespace engine {

struct JobThread::State {
    std::function<bool()> step;
    bool started = false;
    bool running = false;  // steps are still due
};

namespace {

void RunStep(void* data) {
    // The timeout holds its own reference, so a job destroyed meanwhile is not touched.
    auto* held = static_cast<std::shared_ptr<JobThread::State>*>(data);
    std::shared_ptr<JobThread::State> state = std::move(*held);
    delete held;
    if (!state->running) return;
    if (!state->step()) {
        state->running = false;
        return;
    }
    emscripten_async_call(RunStep, new std::shared_ptr<JobThread::State>(std::move(state)), 0);
}

}  // namespace

JobThread::JobThread() : state_(std::make_shared<State>()) {}

JobThread::~JobThread() { Join(); }

bool JobThread::Start(std::function<bool()> step) {
    if (state_->started) return false;
    state_->started = state_->running = true;
    state_->step = std::move(step);
    emscripten_async_call(RunStep, new std::shared_ptr<State>(state_), 0);
    return true;
}

bool JobThread::Started() const { return state_->started; }

void JobThread::Join() {
    while (state_->running) state_->running = state_->step();
}

}  // namespace engine
