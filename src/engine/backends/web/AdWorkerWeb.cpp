// The simulated ad network in the browser build, which has one thread: its jobs run on the main
// thread, in time order, as soon as a frame has moved the clock past their time.
#include <algorithm>
#include <exception>
#include <queue>
#include <vector>

#include "engine/ads/AdWorker.h"
#include "engine/base/Log.h"

namespace engine::ads {

struct AdWorker::Queue {
    std::priority_queue<Job, std::vector<Job>, std::greater<>> jobs;
    std::uint64_t nextOrder = 0;
    double now = 0;

    /// Runs every due job, those that due jobs schedule for now included.
    void RunDue() {
        while (!jobs.empty() && now >= jobs.top().at) {
            std::function<void()> job = jobs.top().run;
            jobs.pop();
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error("SimulatedAds", std::string("a network callback failed: ") + e.what());
            }
        }
    }
};

AdWorker::AdWorker() : queue_(std::make_unique<Queue>()) {}

AdWorker::~AdWorker() = default;

void AdWorker::After(float seconds, std::function<void()> job) {
    queue_->jobs.push({queue_->now + std::max(0.0f, seconds), queue_->nextOrder++, std::move(job)});
}

void AdWorker::AdvanceClock(double seconds) {
    if (seconds <= queue_->now) return;
    queue_->now = seconds;
    queue_->RunDue();
}

void AdWorker::WaitForDueJobs() { queue_->RunDue(); }

}  // namespace engine::ads
