/*
 * Runs a job in small steps. The first RunStep calls Begin, later ones call DoWork once each, and
 * the last calls SetStopped and returns false. A step that throws is logged and becomes the last.
 */
#include "core/Worker.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace Tarnwick {

Worker::~Worker() {
    Stop();
    Join();
}

void Worker::StartWorker() {
    if (!thread_.Start([this] { return RunStep(); })) engine::Log::Error("Worker", "StartWorker: the job was already started.");
}

void Worker::Join() { thread_.Join(); }

void Worker::Run() {
    while (RunStep()) {
    }
}

bool Worker::RunStep() {
    try {
        if (!begun_) {
            begun_ = true;
            Begin();
            return true;
        }
        // The flag is read only between units, so a stop asked for before the start still lets
        // Begin run, but no DoWork.
        if (!Stopping()) {
            DoWork();
            return true;
        }
    } catch (const std::exception& failure) {
        engine::Log::Exception("Worker", std::string("The job failed and was stopped: ") + failure.what());
    } catch (...) {
        engine::Log::Exception("Worker", "The job failed with an unknown exception and was stopped.");
    }
    SetStopped();
    return false;
}

void Worker::Stop() {
    std::lock_guard lock(stopLock_);
    stopping_ = true;
}

bool Worker::Stopping() const {
    std::lock_guard lock(stopLock_);
    return stopping_;
}

bool Worker::Stopped() const {
    std::lock_guard lock(stopLock_);
    return stopped_;
}

void Worker::SetStopped() {
    {
        // The lock ends with this block: a subscriber calling Stopped from OnStopped would
        // otherwise lock the same non-recursive mutex twice.
        std::lock_guard lock(stopLock_);
        stopped_ = true;
    }
    OnStopped.Invoke();
}

float Worker::Progress() const {
    std::lock_guard lock(progressLock_);
    return progress_;
}

void Worker::SetProgress(float progress) {
    std::lock_guard lock(progressLock_);
    progress_ = progress;
}

}  // namespace Tarnwick
