#pragma once
// Internal: the simulated ad network's own thread. Jobs run on it, in time order, once the
// network's clock has reached the time they were scheduled for, so the network's answers arrive
// late and off the main thread, as a phone SDK's do. The clock is the app's real frame time
// (unscaled, as the main thread publishes it every frame): wall-clock time in a window, and in
// step with the frames of a headless run, however fast those run. The browser build has one
// thread: there the due jobs run on the main thread when the clock is moved.

#include <cstdint>
#include <functional>
#include <memory>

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

    /// One scheduled job.
    struct Job {
        double at;  // clock seconds
        std::uint64_t order;  // keeps jobs due at the same time in the order scheduled
        std::function<void()> run;
        bool operator>(const Job& other) const { return at != other.at ? at > other.at : order > other.order; }
    };
    struct Queue;  // internal: defined by the platform's implementation

private:
    std::unique_ptr<Queue> queue_;
};

}  // namespace engine::ads
