#pragma once
// Tagged log lines of the form "[tag] message", written to the engine log at info, warning or
// error level. A Logger component in the scene registers itself as the one logger; the
// on-screen copy of the lines (a UI text, optionally coloured) arrives with the UI layer.
// The static Log functions may be called from any thread.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Tarnwick {

class Logger : public engine::ComponentOf<Logger> {
public:
    /// Writes "[tag] message" to the engine log at info level.
    static void Log(std::string_view tag, std::string_view message);
    /// Writes "[tag] message" at warning level.
    static void LogWarning(std::string_view tag, std::string_view message);
    /// Writes "[tag] message" at error level.
    static void LogError(std::string_view tag, std::string_view message);
    /// The registered logger; when none is registered (or it was destroyed) the scene is
    /// searched for an active one, which is then registered. nullptr when there is none.
    /// Main thread only.
    static Logger* Instance();

    /// "<color=#RRGGBBAA>text</color>", each channel × 255 rounded half to even, clamped to 0..255.
    static std::string AddColorTags(std::string_view text, const engine::Color& color);

    /// Creation step: registers this logger unless another live one is registered (which warns).
    void Awake() override;

private:
    static std::string FormatLine(std::string_view tag, std::string_view message);
    static inline engine::Handle<Logger> instance_;
};

}  // namespace Tarnwick
