// The browser build has one thread, and its files live in memory until they are written back to
// the page's storage: a write costs no more than a copy, so it is made at once.
#include "engine/io/BackgroundFileWriter.h"

#include <utility>

namespace engine {

struct BackgroundFileWriter::Queue {
    OutcomeHandler onOutcome;
};

BackgroundFileWriter::BackgroundFileWriter(OutcomeHandler onOutcome)
    : queue_(std::make_unique<Queue>(Queue{std::move(onOutcome)})) {}

BackgroundFileWriter::~BackgroundFileWriter() = default;

void BackgroundFileWriter::Replace(std::shared_ptr<AtomicFileWriter> writer, std::string path, std::string text) {
    std::string error;
    if (!writer->Replace(path, text, &error) && error.empty()) error = "not written";
    if (queue_->onOutcome) queue_->onOutcome(path, error);
}

void BackgroundFileWriter::Flush() {}

void BackgroundFileWriter::Cancel() {}

}  // namespace engine
