/*
 * Lines go through Write, which captures a stack for errors, prints to the sinks under the mutex,
 * and then raises the event at once on the main thread or queues the line for FlushPendingEvents.
 * Everything shares one LogState, whose event has no lock of its own, so handlers should be added
 * and removed on the main thread alone.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/StackTrace.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

namespace {
struct PendingLine {
    std::string message, stack;
    LogLevel level;
};

struct LogState {
    std::mutex mutex;  // guards the sinks and the pending queue
    FILE* file = nullptr;
    bool stderrOn = true;
    LogLevel minimum = LogLevel::Info;
    // Starts as whichever thread first touches the log, until BindMainThread names another.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<PendingLine> pending;
    Event<const std::string&, const std::string&, LogLevel> event;
};

LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::string text(message);
    // Relies on the order of the enumerators: Error and Exception get a stack, Info and Warning an
    // empty string.
    std::string stack = level >= LogLevel::Error ? CaptureStackTrace(2) : std::string();
    bool onMain;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.minimum) {
            if (s.stderrOn) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
            if (s.file) {
                std::fprintf(s.file, "[%s] %s\n", LogLevelName(level), text.c_str());
                // Flushed per line so that the text has left the C buffer should the program crash
                // next.
                std::fflush(s.file);
            }
        }
        onMain = std::this_thread::get_id() == s.mainThread;
        if (!onMain) s.pending.push_back({text, stack, level});
    }
    // Raised after the lock is released, because a handler may log or change a sink, and the mutex
    // is not recursive.
    if (onMain) s.event.Invoke(text, stack, level);
}

void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }
void Exception(std::string_view m) { Write(LogLevel::Exception, m); }

std::string TaggedLine(std::string_view tag, std::string_view message) {
    std::string line;
    // The 3 covers the brackets and the space: tag "net" and message "up" make the 8 characters of
    // "[net] up".
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    return line;
}
void Info(std::string_view tag, std::string_view m) { Write(LogLevel::Info, TaggedLine(tag, m)); }
void Warning(std::string_view tag, std::string_view m) { Write(LogLevel::Warning, TaggedLine(tag, m)); }
void Error(std::string_view tag, std::string_view m) { Write(LogLevel::Error, TaggedLine(tag, m)); }
void Exception(std::string_view tag, std::string_view m) { Write(LogLevel::Exception, TaggedLine(tag, m)); }

Event<const std::string&, const std::string&, LogLevel>& MessageReceived() { return State().event; }

bool SetFileSink(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file sink at all.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrOn = enabled;
}

void SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

bool IsMainThread() {
    std::lock_guard lock(State().mutex);
    return std::this_thread::get_id() == State().mainThread;
}

void BindMainThread() {
    std::lock_guard lock(State().mutex);
    State().mainThread = std::this_thread::get_id();
}

void FlushPendingEvents() {
    LogState& s = State();
    std::vector<PendingLine> lines;
    {
        std::lock_guard lock(s.mutex);
        // Swapping empties the queue under the lock and lets handlers run without it; lines queued
        // meanwhile wait for the next call.
        lines.swap(s.pending);
    }
    for (auto& line : lines) s.event.Invoke(line.message, line.stack, line.level);
}

}  // namespace Log
}  // namespace engine
