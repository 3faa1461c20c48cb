/*
 * Desktop jobs loop over their step on one std::thread, which the destructor joins.
 */
#include "engine/base/JobThread.h"

#include <thread>

namespace engine {

struct JobThread::State {
    std::thread thread;
    bool started = false;
};

JobThread::JobThread() : state_(std::make_shared<State>()) {}

JobThread::~JobThread() { Join(); }

bool JobThread::Start(std::function<bool()> step) {
    if (state_->started) return false;
    state_->started = true;
    state_->thread = std::thread([step = std::move(step)] {
        while (step()) {
        }
    });
    return true;
}

bool JobThread::Started() const { return state_->started; }

void JobThread::Join() {
    // Not joinable before Start or after an earlier Join, so the destructor may call this again.
    if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace engine
