/*
 * Runs queued jobs one at a time on its own thread, each once the published clock reaches its due
 * time. After and AdvanceClock change the queue and the clock under the mutex and wake Run. Run
 * lets go of the mutex while a job runs, so a job may schedule others.
 */
#include "engine/ads/AdWorker.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"

namespace engine::ads {

AdWorker::AdWorker() : thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void AdWorker::After(float seconds, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // A negative delay counts as 0, so the job is due at once.
        jobs_.push({now_ + std::max(0.0f, seconds), nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void AdWorker::AdvanceClock(double seconds) {
    {
        std::lock_guard lock(mutex_);
        if (seconds <= now_) return;
        now_ = seconds;
        // The worker sleeps until a job is due; waking it every frame for nothing costs the
        // main thread a system call per frame.
        if (!JobDue()) return;
    }
    wake_.notify_all();
}

void AdWorker::WaitForDueJobs() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !JobDue(); });
}

void AdWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!JobDue()) {
            wake_.wait(lock);
            continue;
        }
        std::function<void()> job = jobs_.top().run;
        jobs_.pop();
        // Set before unlocking: the job has left the queue, so only this flag keeps WaitForDueJobs
        // waiting until it has returned.
        running_ = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[SimulatedAds] a network callback failed: ") + e.what());
        }
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}

}  // namespace engine::ads
