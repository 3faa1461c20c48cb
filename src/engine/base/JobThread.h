#pragma once
// Runs a job away from the frame: its step again and again until the step returns false. On
// desktop the steps run on a thread of their own; in the browser, whose build has one thread,
// one step per turn of the page's event loop, between frames, so a job must keep its steps short.
//
// Start on one thread (the owner's); Join from that thread, never from a step.

#include <functional>
#include <memory>

namespace engine {

class JobThread {
public:
    JobThread();
    /// Joins a job that was started.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    /// Starts calling `step` until it returns false, and returns at once. A job starts only once:
    /// false, and nothing runs, when this one was started before.
    bool Start(std::function<bool()> step);
    /// The job was started (it may have ended since).
    bool Started() const;
    /// Returns once the last step has returned (at once if the job never started). In the
    /// browser the steps left run here, one after the other.
    void Join();

    struct State;  // internal: defined by the platform's implementation

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
