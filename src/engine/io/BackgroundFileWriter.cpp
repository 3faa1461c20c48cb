#include "engine/io/BackgroundFileWriter.h"

#include <utility>

namespace engine {

BackgroundFileWriter::BackgroundFileWriter(OutcomeHandler onOutcome)
    : onOutcome_(std::move(onOutcome)), thread_([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundFileWriter::Replace(std::shared_ptr<AtomicFileWriter> writer, std::string path, std::string text) {
    {
        std::lock_guard lock(mutex_);
        pending_[std::move(path)] = Request{std::move(writer), std::move(text)};
    }
    changed_.notify_all();
}

void BackgroundFileWriter::Flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void BackgroundFileWriter::Cancel() {
    std::unique_lock lock(mutex_);
    pending_.clear();
    changed_.wait(lock, [this] { return !writing_; });
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, and every request is done
        auto next = pending_.begin();
        std::string path = next->first;
        Request request = std::move(next->second);
        pending_.erase(next);
        writing_ = true;
        lock.unlock();
        std::string error;
        if (!request.writer->Replace(path, request.text, &error) && error.empty()) error = "not written";
        if (onOutcome_) onOutcome_(path, error);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
