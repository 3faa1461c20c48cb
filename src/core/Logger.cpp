#include "core/Logger.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace Tarnwick {

std::string Logger::FormatLine(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(message);
    return line;
}

void Logger::Log(std::string_view tag, std::string_view message) { engine::Log::Info(FormatLine(tag, message)); }

void Logger::LogWarning(std::string_view tag, std::string_view message) {
    engine::Log::Warning(FormatLine(tag, message));
}

void Logger::LogError(std::string_view tag, std::string_view message) { engine::Log::Error(FormatLine(tag, message)); }

Logger* Logger::Instance() {
    if (!instance_)
        if (engine::Engine* engine = engine::Engine::Current())
            if (Logger* found = engine->GetScene().FindObjectOfType<Logger>()) instance_ = found;
    return instance_.Get();
}

std::string Logger::AddColorTags(std::string_view text, const engine::Color& color) {
    auto channel = [](float value) {
        float scaled = std::nearbyint(value * 255.0f);  // the default rounding mode: half to even
        if (!(scaled > 0)) return 0u;                   // also NaN
        return scaled > 255 ? 255u : static_cast<unsigned>(scaled);
    };
    char code[9];
    std::snprintf(code, sizeof code, "%02X%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b),
                  channel(color.a));
    std::string marked = "<color=#";
    marked.append(code).append(">").append(text).append("</color>");
    return marked;
}

void Logger::Awake() {
    if (!instance_) {
        instance_ = this;
    } else if (instance_.Get() != this) {
        engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
    }
}

}  // namespace Tarnwick
