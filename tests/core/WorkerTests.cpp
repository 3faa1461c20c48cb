/*
 * Runs a background job from start to end and checks what the test thread sees of it. GatedJob
 * blocks inside its work on a condition variable, so a test can hold a unit open, ask for the stop
 * and only then let the unit end, while Latch carries the news of the end out of the OnStopped
 * callback. One test hosts the job in a scene object and shows that the host's callback waits for
 * a frame; the other starts the job directly and makes it throw.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Worker.h"
#include "core/WorkerBehaviour.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

/// A job whose units wait at a gate until the test opens it, so the test decides when a unit
/// ends without any timing.
class GatedJob : public Worker {
public:
    enum class Failure { None, InBegin, InWork };
    explicit GatedJob(Failure failure = Failure::None) : failure_(failure) {}
    // The order matters: after Stop, opening the gate frees a blocked unit to end, and Join then
    // waits for the thread. This has to happen here and not in the base class, because mutex_ and
    // changed_ are destroyed before the base destructor runs.
    ~GatedJob() override {
        Stop();
        Open();
        Join();
    }

    void WaitUntilInUnit() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return inUnit_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    int Units() const {
        std::lock_guard lock(mutex_);
        return units_;
    }

protected:
    void Begin() override {
        if (failure_ == Failure::InBegin) throw std::runtime_error("no input");
    }
    // Waiting releases the mutex, which is what lets Open and WaitUntilInUnit take it meanwhile.
    // Neither flag is ever cleared, so once the gate is open later units pass straight through.
    void DoWork() override {
        std::unique_lock lock(mutex_);
        inUnit_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
        // Counted before the throw, so a job that fails in its work still shows one unit.
        ++units_;
        if (failure_ == Failure::InWork) throw std::runtime_error("unit broke");
    }

private:
    Failure failure_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool inUnit_ = false, open_ = false;
    int units_ = 0;
};

/// Set once on one thread, waited for on another.
class Latch {
public:
    void Set() {
        std::lock_guard lock(mutex_);
        set_ = true;
        changed_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return set_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

TEST(Worker, StopDuringAUnitFinishesItAndTheEndIsReportedAtTheNextFrame) {
    engine::Engine engine;
    engine.SetFixedDelta(0.02f);
    auto job = std::make_shared<GatedJob>();
    Latch stopped;
    job->OnStopped.Add([&] { stopped.Set(); });
    std::vector<Worker*> reported;
    WorkerBehaviour& host = WorkerBehaviour::StartWorker(job, [&](Worker& w) { reported.push_back(&w); });
    EXPECT_EQ(host.GetSceneObject().Name(), "worker");

    job->WaitUntilInUnit();
    job->Stop();
    EXPECT_TRUE(job->Stopping());
    EXPECT_FALSE(job->Stopped());  // the unit is still waiting at its gate
    job->Open();
    stopped.Wait();
    EXPECT_TRUE(job->Stopped());
    EXPECT_EQ(job->Units(), 1);
    EXPECT_TRUE(reported.empty());
    EXPECT_NE(engine.GetScene().Find("worker"), nullptr);

    engine.RunFrame();
    EXPECT_EQ(reported, std::vector<Worker*>{job.get()});
    EXPECT_EQ(engine.GetScene().Find("worker"), nullptr);
    // A second frame shows that the end isn't reported twice.
    engine.RunFrame();
    EXPECT_EQ(reported.size(), 1u);
}

struct FailureCase {
    GatedJob::Failure failure;
    int units;
    const char* line;
};

TEST(Worker, AJobThatThrowsIsStoppedAndTheFailureLogged) {
    for (const FailureCase& c : {FailureCase{GatedJob::Failure::InBegin, 0, "[Worker] The job failed and was stopped: no input"},
                                 FailureCase{GatedJob::Failure::InWork, 1, "[Worker] The job failed and was stopped: unit broke"}}) {
        engine::Engine engine;
        testsupport::LogCapture log;
        GatedJob job(c.failure);
        int stoppedCalls = 0;
        job.OnStopped.Add([&] { ++stoppedCalls; });
        // Opened before the start; otherwise the InWork case would block in its unit and Join
        // would never return.
        job.Open();
        job.StartWorker();
        job.Join();
        EXPECT_TRUE(job.Stopped());
        EXPECT_FALSE(job.Stopping());  // it ended by failing, not by being asked
        EXPECT_EQ(stoppedCalls, 1);
        EXPECT_EQ(job.Units(), c.units);
        engine.RunFrame();  // lines logged on other threads reach listeners at the next frame
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace Tarnwick
