#pragma once
// Base of a job that runs on a background thread of its own (engine::JobThread: in the browser,
// which has one thread, its units run between frames): Begin once, then DoWork unit by unit
// until a stop is asked for. The stop flags and the progress figure have separate locks,
// so a job updating its progress never waits for a thread polling the stop flags.
//
// Begin, DoWork, SetStopped and OnStopped run on the job's thread; Stop, Stopping, Stopped,
// Progress and Join may be called from any other thread. A job that fails (Begin or DoWork
// throws) is logged as an exception and stopped.

#include <mutex>

#include "engine/base/Event.h"
#include "engine/base/JobThread.h"

namespace Tarnwick {

class Worker {
public:
    Worker() = default;
    /// Asks a running job to stop and waits for its thread. A derived job whose DoWork uses its
    /// own members calls Stop() and Join() in its own destructor, before those members go.
    virtual ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    /// Starts the job on a new thread and returns at once. A job starts only once.
    virtual void StartWorker();
    /// Asks the job to stop after its current unit of work.
    void Stop();
    /// Waits until the job's thread has ended (at once if it never started). Not from the job itself.
    void Join();

    /// A stop was asked for.
    bool Stopping() const;
    /// The job has ended (normally or by a failure).
    bool Stopped() const;
    /// The job's own progress figure (its scale is the job's).
    float Progress() const;

    /// Raised once on the job's thread when it has ended, with no lock held. Subscribe before
    /// StartWorker.
    engine::Event<> OnStopped;

    /// The thread body: Begin, then DoWork until stopping; SetStopped in every case.
    void Run();

protected:
    /// Once, on the job's thread, before the first unit of work.
    virtual void Begin() = 0;
    /// One unit of work.
    virtual void DoWork() = 0;
    /// Marks the job ended, then raises OnStopped.
    virtual void SetStopped();
    void SetProgress(float progress);

private:
    /// One slice of Run: Begin, one DoWork, or the end (SetStopped). False once the job has ended.
    bool RunStep();

    mutable std::mutex stopLock_;      // guards stopping_ and stopped_
    mutable std::mutex progressLock_;  // guards progress_
    bool stopping_ = false;
    bool stopped_ = false;
    float progress_ = 0;
    bool begun_ = false;  // the job's thread only
    engine::JobThread thread_;
};

}  // namespace Tarnwick
