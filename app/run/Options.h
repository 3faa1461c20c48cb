#pragma once
// The command line of `spindrop`: what it reads, and the help text that lists it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bot/AutoplayPlayer.h"
#include "game/CalendarDay.h"

namespace Tarnwick::Spindrop {

/// Screen edges covered by a notch or rounded corners, in pixels.
struct SafeAreaInsets {
    float top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

/// Where ads come from.
enum class AdsSource {
    Test,  ///< the simulated ad network (the desktop's ads)
    Host,  ///< the browser page's host, through its ad-break API
    None,  ///< no ads at all: no ad, no consent question, no request for them
};

struct Options {
    bool help = false;                        ///< --help: print the options and exit
    bool headless = false;                    ///< --headless: no window, nothing drawn
    std::optional<std::uint64_t> frames;      ///< --frames N: stop after N frames
    std::optional<double> seconds;            ///< --seconds S: stop once S seconds of game time ran
    std::optional<int> levels;                ///< --levels N: stop once N levels were completed
    std::optional<CalendarDay> daily;         ///< --daily DATE: play that day's daily maze first
    std::optional<float> fixedDelta;          ///< --fixed-dt SECONDS: every frame advances this much
    int screenWidth = 540;                    ///< --screen WxH: window size (headless: screen size), pixels
    int screenHeight = 960;
    std::string dataDir;                      ///< --data-dir DIR: persistent data folder (empty: the default)
    std::string configFile;                   ///< --config FILE: designer values (JSON)
    std::string screenshotFile;               ///< --screenshot FILE: PNG of the last frame
    std::string dumpSceneFile;                ///< --dump-scene FILE: JSON of the scene after the last frame
    std::string logFile;                      ///< --log FILE: also write the log to FILE
    bool autoplay = false;                    ///< --autoplay: the bot plays
    AutoplayPlayer autoplayPlayer = AutoplayPlayer::Planner;  ///< --autoplay PLAYER: who the bot plays as
    std::string reportFile;                   ///< --report FILE: the autoplay report as JSON
    bool uiDemo = false;                      ///< --ui-demo: a small UI scene instead of the game
    std::string inputFile;                    ///< --input FILE: timed taps, drags and back keys (JSON)
    std::optional<SafeAreaInsets> safeArea;   ///< --safe-area TOP,BOTTOM,LEFT,RIGHT: insets in pixels
 /// --ads test|none: where ads come from (none given: the simulated network on a desktop; in
    /// the browser the host page's ads where it has them, else none)
    std::optional<AdsSource> ads;
    std::string adNetworkFile;                ///< --ad-network FILE: the simulated ad network's behaviour (empty: the default file)
    std::string adsSettingsFile;              ///< --ads-settings FILE: ads settings instead of the MobileAdsSettings asset
    std::string consentEndpoint;              ///< --consent-endpoint URL: base URL of the EEA check (empty: the settings' one)
    int listDemoRows = 0;                     ///< --list-demo ROWS: a list of ROWS rows instead of the game (0: none)
    bool pushRefresh = false;                 ///< --push-refresh: register for push messages anew (a new token)

    bool operator==(const Options&) const = default;
};

/// The options, or the reason the command line is not understood.
struct ParsedOptions {
    Options options;
    std::string error;  ///< empty when the command line is fine
    bool Ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. Values follow their option as the next
/// argument or after '=' (--frames 10, --frames=10); a value in brackets in the help
/// (--autoplay [PLAYER]) may be left out.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);

/// The help text: usage and one line per option.
std::string HelpText();

}  // namespace Tarnwick::Spindrop
