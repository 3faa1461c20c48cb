/*
 * Subscribes to the engine log on construction and stores the text of messages at or above a
 * minimum level until destruction unsubscribes, so a test can search what was logged in between.
 */
#pragma once
// Collects the log lines written while it exists (optionally from one level up).

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

class LogCapture {
public:
    explicit LogCapture(engine::LogLevel minimum = engine::LogLevel::Warning) : minimum_(minimum) {
        id_ = engine::Log::MessageReceived().Add([this](const std::string& m, const std::string&, engine::LogLevel level) {
            if (level >= minimum_) lines_.push_back(m);
        });
    }
    ~LogCapture() { engine::Log::MessageReceived().Remove(id_); }
    // The callback holds this object's address and the destructor removes its id, so a copy would
    // collect nothing and would unsubscribe the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const {
        for (auto& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    engine::LogLevel minimum_;
    engine::SubscriptionId id_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace testsupport
