#pragma once
// Replaces files atomically on a thread of its own, so a write that waits for the storage
// device (an fsync takes milliseconds) never holds up a frame. Only the latest text asked for
// a path matters: a newer request for the same path replaces one that has not started yet.
// Requests for one path reach the disk in the order they were made. The browser build, which
// has one thread and keeps its files in memory, writes at once instead.

#include <functional>
#include <memory>
#include <string>

#include "engine/io/AtomicFileWriter.h"

namespace engine {

class BackgroundFileWriter {
public:
    /// Called on the writer's thread after each write, with the path and, when it failed, the
    /// reason (empty when the file was written).
    using OutcomeHandler = std::function<void(const std::string& path, const std::string& error)>;

    explicit BackgroundFileWriter(OutcomeHandler onOutcome = {});
    /// Finishes every request made, then ends the thread.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    /// Queues `text` to replace the file at `path` through `writer`, and returns at once.
    void Replace(std::shared_ptr<AtomicFileWriter> writer, std::string path, std::string text);
    /// Waits until every request made so far is on disk (or has failed).
    void Flush();
    /// Drops the requests that have not started yet and waits for the one being written.
    void Cancel();

    struct Queue;  // internal: defined by the platform's implementation

private:
    std::unique_ptr<Queue> queue_;
};

}  // namespace engine
