#pragma once
// Internal: the simulated ad network's own thread. Jobs run on it, in time order, once the
// network's clock has reached the time they were scheduled for, so the network's answers arrive
// late and off the main thread, as a phone SDK's do. The clock is the app's real frame time
// (unscaled, as the main thread publishes it every frame): wall-clock time in a window, and in
// step with the frames of a headless run, however fast those run.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine::ads {

class AdWorker {
public:
    AdWorker();
    /// Drops the jobs not yet run and joins the thread.
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    /// Runs `job` on the worker once the clock is `seconds` past its current time; any thread.
    void After(float seconds, std::function<void()> job);
    /// Moves the clock to `seconds` (it never goes back); main thread, every frame.
    void AdvanceClock(double seconds);
    /// Returns once every job due by the clock has run (lockstep runs).
    void WaitForDueJobs();

private:
    struct Job {
        double at;  // clock seconds
        std::uint64_t order;  // keeps jobs due at the same time in the order scheduled
        std::function<void()> run;
        bool operator>(const Job& other) const { return at != other.at ? at > other.at : order > other.order; }
    };
    void Run();
    bool JobDue() const { return !jobs_.empty() && now_ >= jobs_.top().at; }  // mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;                                     // a job has run
    std::priority_queue<Job, std::vector<Job>, std::greater<>> jobs_;  // guarded by mutex_
    std::uint64_t nextOrder_ = 0;                                      // guarded by mutex_
    double now_ = 0;                                                   // guarded by mutex_
    bool stopping_ = false;                                            // guarded by mutex_
    bool running_ = false;                                             // a job runs; guarded by mutex_
    std::thread thread_;
};

}  // namespace engine::ads
