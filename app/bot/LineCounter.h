#pragma once
// Counts the warning and error lines of the log from its making until it goes.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Log.h"

namespace Tarnwick::Spindrop {

class LineCounter {
public:
    LineCounter() {
        subscription_ = engine::Log::MessageReceived().Add([this](const std::string&, const std::string&, engine::LogLevel level) {
            if (level == engine::LogLevel::Warning) ++warnings_;
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception) ++errors_;
        });
    }
    ~LineCounter() { engine::Log::MessageReceived().Remove(subscription_); }
    LineCounter(const LineCounter&) = delete;
    LineCounter& operator=(const LineCounter&) = delete;

    int Warnings() const { return warnings_; }  ///< warning lines so far
    int Errors() const { return errors_; }      ///< error and exception lines so far

private:
    engine::SubscriptionId subscription_ = 0;
    int warnings_ = 0, errors_ = 0;
};

}  // namespace Tarnwick::Spindrop
