#include "engine/ads/AdWorker.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine::ads {

struct AdWorker::Queue {
    Queue() : thread([this] { Run(); }) {}
    void Run();
    bool JobDue() const { return !jobs.empty() && now >= jobs.top().at; }  // mutex held

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;                                     // a job has run
    std::priority_queue<Job, std::vector<Job>, std::greater<>> jobs;  // guarded by mutex
    std::uint64_t nextOrder = 0;                                      // guarded by mutex
    double now = 0;                                                   // guarded by mutex
    bool stopping = false;                                            // guarded by mutex
    bool running = false;                                             // a job runs; guarded by mutex
    std::thread thread;                                               // last: starts after everything it uses
};

AdWorker::AdWorker() : queue_(std::make_unique<Queue>()) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->wake.notify_all();
    queue_->thread.join();
}

void AdWorker::After(float seconds, std::function<void()> job) {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push({queue_->now + std::max(0.0f, seconds), queue_->nextOrder++, std::move(job)});
    }
    queue_->wake.notify_all();
}

void AdWorker::AdvanceClock(double seconds) {
    {
        std::lock_guard lock(queue_->mutex);
        if (seconds <= queue_->now) return;
        queue_->now = seconds;
        // The worker sleeps until a job is due; waking it every frame for nothing costs the
        // main thread a system call per frame.
        if (!queue_->JobDue()) return;
    }
    queue_->wake.notify_all();
}

void AdWorker::WaitForDueJobs() {
    std::unique_lock lock(queue_->mutex);
    queue_->idle.wait(lock, [this] { return !queue_->running && !queue_->JobDue(); });
}

void AdWorker::Queue::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (!JobDue()) {
            wake.wait(lock);
            continue;
        }
        std::function<void()> job = jobs.top().run;
        jobs.pop();
        running = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("SimulatedAds", std::string("a network callback failed: ") + e.what());
        }
        lock.lock();
        running = false;
        idle.notify_all();
    }
}

}  // namespace engine::ads
