/*
 * One worker thread takes requests from a map keyed by path and performs them with the lock
 * released, while callers only touch the map and wait on the condition variable. The same variable
 * signals new work, a finished write and shutdown, hence notify_all throughout.
 */
#include "engine/io/BackgroundFileWriter.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

struct BackgroundFileWriter::Queue {
    struct Request {
        std::shared_ptr<AtomicFileWriter> writer;
        std::string text;
    };
    explicit Queue(OutcomeHandler handler) : onOutcome(std::move(handler)), thread([this] { Run(); }) {}
    void Run();

    OutcomeHandler onOutcome;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, Request> pending;  // by path
    // Covers the request already taken out of pending; without it Flush and Cancel could return in
    // the middle of a write.
    bool writing = false;
    bool stopping = false;
    std::thread thread;  // last: starts after everything it uses
};

BackgroundFileWriter::BackgroundFileWriter(OutcomeHandler onOutcome) : queue_(std::make_unique<Queue>(std::move(onOutcome))) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
    }
    queue_->changed.notify_all();
    queue_->thread.join();
}

void BackgroundFileWriter::Replace(std::shared_ptr<AtomicFileWriter> writer, std::string path, std::string text) {
    {
        std::lock_guard lock(queue_->mutex);
        // Assigning through the key overwrites a waiting request, so two quick saves of one path
        // can cost a single write.
        queue_->pending[std::move(path)] = Queue::Request{std::move(writer), std::move(text)};
    }
    queue_->changed.notify_all();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(queue_->mutex);
    queue_->changed.wait(lock, [this] { return queue_->pending.empty() && !queue_->writing; });
}

void BackgroundFileWriter::Cancel() {
    std::unique_lock lock(queue_->mutex);
    queue_->pending.clear();
    queue_->changed.wait(lock, [this] { return !queue_->writing; });
}

void BackgroundFileWriter::Queue::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !pending.empty(); });
        if (pending.empty()) return;  // stopping, and every request is done
        auto next = pending.begin();
        std::string path = next->first;
        Request request = std::move(next->second);
        pending.erase(next);
        writing = true;
        lock.unlock();
        std::string error;
        // An empty error means success to the handler, so a failure without a reason is given one.
        if (!request.writer->Replace(path, request.text, &error) && error.empty()) error = "not written";
        // writing is still true here, so a handler that calls Flush or Cancel would wait for
        // itself forever.
        if (onOutcome) onOutcome(path, error);
        lock.lock();
        writing = false;
        changed.notify_all();
    }
}

}  // namespace engine
