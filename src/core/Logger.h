#pragma once
// Tagged log lines of the form "[tag] message", written to the engine log at info, warning or
// error level. A Logger component in the scene registers itself as the one logger and appends
// the lines to its on-screen text, warnings and errors optionally in colour; it also copies
// every exception the engine reports onto that text.
//
// The static Log functions may be called from any thread; only lines logged on the main thread
// reach the on-screen text (the UI belongs to the main thread), the others go to the engine log.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace Tarnwick {

class Logger : public engine::ComponentOf<Logger> {
public:
    Logger() = default;
    /// Copies the settings; the copy is neither registered nor subscribed.
    Logger(const Logger& other);

    engine::Handle<engine::Text> logText;    ///< on-screen text that receives the lines (none: no copy)
    bool enableTextColor = false;            ///< wrap warning and error lines in colour markup
    engine::Color warningColor{1, 1, 1, 1};  ///< colour of warning lines
    engine::Color errorColor{1, 1, 1, 1};    ///< colour of error lines

    /// Writes "[tag] message" to the engine log at info level, and onto the logger's text.
    static void Log(std::string_view tag, std::string_view message);
    /// Writes "[tag] message" at warning level, and onto the text as a warning line.
    static void LogWarning(std::string_view tag, std::string_view message);
    /// Writes "[tag] message" at error level, and onto the text as an error line.
    static void LogError(std::string_view tag, std::string_view message);
    /// The registered logger; when none is registered (or it was destroyed) the scene is
    /// searched for an active one, which is then registered and initialised. nullptr when there
    /// is none. Main thread only.
    static Logger* Instance();

    /// Appends a line break and `line` to the text, if there is one; the text is never trimmed.
    void AddLogToText(std::string_view line);
    /// AddLogToText, the line wrapped in the warning colour when colours are enabled.
    void AddWarningLogToText(std::string_view line);
    /// AddLogToText, the line wrapped in the error colour when colours are enabled.
    void AddErrorLogToText(std::string_view line);
    /// "<color=#RRGGBBAA>text</color>", each channel × 255 rounded half to even, clamped to 0..255.
    static std::string AddColorTags(std::string_view text, const engine::Color& color);

    /// Subscribes to the engine's log-message event (once), for the exceptions it reports.
    void Initialize();

    /// Creation step: registers and initialises this logger unless another live one is
    /// registered (which warns).
    void Awake() override;
    /// Removal step: unsubscribes from the log-message event.
    void OnDestroy() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    /// Copies an exception, with its stack trace, onto the text as an error line.
    void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogLevel level);

    static inline engine::Handle<Logger> instance_;
    engine::SubscriptionId subscription_ = 0;
};

}  // namespace Tarnwick
