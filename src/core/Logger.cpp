/*
 * Sends each line to the engine log and, on the main thread, also appends it to a text element,
 * with warnings and errors in colour tags if enabled. Logged exceptions reach the text another
 * way: Initialize subscribes to the engine's log messages, and OnLogMessage passes on that one
 * level. One Logger is the shared instance, set by its Awake or by the first Instance call that
 * finds it in the scene.
 */
#include "core/Logger.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {

Logger::Logger(const Logger& other)
    : ComponentOf<Logger>(other),
      logText(other.logText),
      enableTextColor(other.enableTextColor),
      warningColor(other.warningColor),
      errorColor(other.errorColor) {}

void Logger::Log(std::string_view tag, std::string_view message) {
    std::string line = engine::Log::TaggedLine(tag, message);
    engine::Log::Info(line);
    if (engine::Log::IsMainThread())
        if (Logger* logger = Instance()) logger->AddLogToText(line);
}

void Logger::LogWarning(std::string_view tag, std::string_view message) {
    std::string line = engine::Log::TaggedLine(tag, message);
    engine::Log::Warning(line);
    if (engine::Log::IsMainThread())
        if (Logger* logger = Instance()) logger->AddWarningLogToText(line);
}

void Logger::LogError(std::string_view tag, std::string_view message) {
    std::string line = engine::Log::TaggedLine(tag, message);
    engine::Log::Error(line);
    if (engine::Log::IsMainThread())
        if (Logger* logger = Instance()) logger->AddErrorLogToText(line);
}

// Null without a current engine or a Logger in the scene, so callers must test it. A Logger found
// before its own Awake is initialized here, so exceptions are shown from then on.
Logger* Logger::Instance() {
    if (!instance_)
        if (engine::Engine* engine = engine::Engine::Current())
            if (Logger* found = engine->GetScene().FindObjectOfType<Logger>()) {
                instance_ = found;
                found->Initialize();
            }
    return instance_.Get();
}

void Logger::AddLogToText(std::string_view line) {
    engine::Text* text = logText.Get();
    if (!text) return;
    std::string lines = text->GetText();
    lines.append("\n").append(line);
    text->SetText(std::move(lines));
}

void Logger::AddWarningLogToText(std::string_view line) {
    if (!logText) return;
    AddLogToText(enableTextColor ? AddColorTags(line, warningColor) : std::string(line));
}

void Logger::AddErrorLogToText(std::string_view line) {
    if (!logText) return;
    AddLogToText(enableTextColor ? AddColorTags(line, errorColor) : std::string(line));
}

// The colour (1, 0.5, 0, 1) gives FF8000FF: 0.5 * 255 is 127.5, which rounds to the even 128, hex
// 80.
std::string Logger::AddColorTags(std::string_view text, const engine::Color& color) {
    auto channel = [](float value) {
        float scaled = std::nearbyint(value * 255.0f);  // the default rounding mode: half to even
        if (!(scaled > 0)) return 0u;                   // also NaN
        return scaled > 255 ? 255u : static_cast<unsigned>(scaled);
    };
    // Clamping keeps each channel at two hex digits, so eight digits and the terminator fill the
    // array exactly.
    char code[9];
    std::snprintf(code, sizeof code, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    std::string marked = "<color=#";
    marked.append(code).append(">").append(text).append("</color>");
    return marked;
}

void Logger::Initialize() {
    // Both Instance and Awake come here; a second subscription would put each exception on the
    // text twice.
    if (subscription_) return;
    subscription_ = engine::Log::MessageReceived().Add(
        [this](const std::string& message, const std::string& stackTrace, engine::LogLevel level) {
            OnLogMessage(message, stackTrace, level);
        });
}

void Logger::OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogLevel level) {
    // Only exceptions: the other levels are either Logger's own lines, already on the text, or
    // engine lines the text is not meant to show.
    if (level != engine::LogLevel::Exception) return;
    std::string trace = stackTrace;
    // Cuts the trace's last character; the test is needed because pop_back on an empty string is
    // undefined.
    if (!trace.empty()) trace.pop_back();
    AddErrorLogToText(message + "\n" + trace);
}

void Logger::Awake() {
    if (!instance_) {
        instance_ = this;
        Initialize();
    } else if (instance_.Get() != this) {
        // A further Logger is not initialized here, so it does not listen for exceptions.
        engine::Log::Warning("Logger", "There is more than one Logger in the scene.");
    }
}

void Logger::OnDestroy() {
    // The handler captures this and must go before the component does.
    if (subscription_) engine::Log::MessageReceived().Remove(subscription_);
    subscription_ = 0;
}

void Logger::RemapReferences(const engine::CopyMap& map) { logText = map.Remap(logText); }

}  // namespace Tarnwick
