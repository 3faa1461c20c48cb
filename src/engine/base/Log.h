#pragma once
// The engine log: one sink set with levels info, warning, error and exception, and a
// log-message event raised on the main thread.

#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

/// Name of a level as written in log lines ("info", "warning", "error", "exception").
const char* LogLevelName(LogLevel level);

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Exception(std::string_view message);
void Write(LogLevel level, std::string_view message);

/// "[tag] message": the form of a component's lines, `tag` naming the component.
std::string TaggedLine(std::string_view tag, std::string_view message);
/// A component's line, "[tag] message", at each level.
void Info(std::string_view tag, std::string_view message);
void Warning(std::string_view tag, std::string_view message);
void Error(std::string_view tag, std::string_view message);
void Exception(std::string_view tag, std::string_view message);

/// Raised on the main thread for every line: (message, stack trace, level). Lines logged on
/// other threads are raised at the start of the next frame.
Event<const std::string&, const std::string&, LogLevel>& MessageReceived();

/// Also append every line to `path` (empty path: stop writing a file). False if it cannot open.
bool SetFileSink(const std::string& path);
/// Turn the stderr sink on or off (on by default).
void SetStderrEnabled(bool enabled);
/// Lowest level written to the sinks (the event always sees everything).
void SetMinimumLevel(LogLevel level);

/// Whether the calling thread is the main thread (the one the engine runs its frames on).
bool IsMainThread();

/// Internal: marks the calling thread as the main thread.
void BindMainThread();
/// Internal: raises the events of lines logged on other threads; called once per frame.
void FlushPendingEvents();
}  // namespace Log

}  // namespace engine
