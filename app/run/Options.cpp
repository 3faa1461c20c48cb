/*
 * Parses the command line into an Options value and builds the help text, both driven by one
 * table. Each row of Specs names an option, says in its value field whether it takes a value, and
 * holds a function that checks and stores it. ParseOptions splits an argument, finds its row,
 * decides where the value comes from and calls that function, stopping at the first error. A new
 * option of the same kinds needs a row in the table and no change to the parser.
 */
#include "run/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/base/CharConv.h"
#include "engine/base/PrintableText.h"

namespace Tarnwick::Spindrop {

namespace {

constexpr int kMaxScreenSide = 16384;

// Accepts decimal digits only, and the whole text has to be used up: "12x", "-3", " 5" and an
// empty text fail, as does a number too large for 64 bits.
bool ParseWhole(std::string_view text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Infinity and NaN can parse as numbers, so the finite test keeps them out; callers then only
// check their own range.
bool ParseNumber(std::string_view text, double& out) {
    auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Splits at the first x of either case: "540x960" gives 540 and 960, while "1x2x3" fails because
// "2x3" is not a whole number. Width and height are written only on success, so a bad size leaves
// them as they were.
bool ParseScreen(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
    // Checked on the 64-bit values, before the casts to int could cut off a large number.
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

/// Four insets "TOP,BOTTOM,LEFT,RIGHT", each at least 0 and within the screen size limit.
bool ParseInsets(std::string_view text, SafeAreaInsets& out) {
    double values[4];
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        // The first three parts must be followed by a comma and the fourth must not, so three or
        // five insets both fail. For "10,20,0,5" the passes read 10, 20 and 0, then 5 as the rest
        // of the text.
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        std::string_view part = text.substr(0, comma);
        if (!ParseNumber(part, values[i]) || values[i] < 0 || values[i] > kMaxScreenSide) return false;
        text = i == 3 ? std::string_view() : text.substr(comma + 1);
    }
    out = {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]), static_cast<float>(values[3])};
    return true;
}

// One row of the option table. The value text is both what the help prints and what the parser
// reads to tell a flag, a required value and an optional one apart, so changing its brackets
// changes the parsing.
struct OptionSpec {
    std::string_view name;
    std::string_view value;  // empty: a flag without a value; in brackets: a value that may be left out
    std::string_view help;
    // Stores the value; returns what a bad value should have been (empty when fine).
    std::function<std::string(Options&, std::string_view)> apply;
};

// Arguments can come from a page address, so the one quoted in an error is made printable.
// Each row's data takes about 640 bytes: this many is a long list in 64 MB.
constexpr std::uint64_t kMaxListDemoRows = 100000;

std::string Quoted(std::string_view text) { return "\"" + engine::PrintableText(text, 80) + "\""; }

// Built on the first call and kept until the program ends, so the pointer ParseOptions takes to a
// row stays valid.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", "", "print these options and exit", [](Options& o, std::string_view) { o.help = true; return std::string(); }},
        {"--headless", "", "run without a window; nothing is drawn (needs no display)",
         [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, std::string_view v) {
             std::uint64_t n = 0;
             if (!ParseWhole(v, n) || n < 1) return std::string("a whole number of frames, 1 or more");
             o.frames = n;
             return std::string();
         }},
        {"--seconds", "S", "stop once S seconds of game time have run",
         [](Options& o, std::string_view v) {
             double s = 0;
             if (!ParseNumber(v, s) || s <= 0) return std::string("a number of seconds above 0");
             o.seconds = s;
             return std::string();
         }},
        {"--levels", "N", "stop once N levels have been completed (the level-complete popup opened N times)",
         [](Options& o, std::string_view v) {
             std::uint64_t n = 0;
             // Without the upper limit a 64-bit count could overflow the cast to int below.
             if (!ParseWhole(v, n) || n < 1 || n > 1000000) return std::string("a whole number of levels, 1 or more");
             o.levels = static_cast<int>(n);
             return std::string();
         }},
        {"--daily", "DATE", "play the daily maze of DATE (YYYY-MM-DD, UTC) at once, as if it were today; a headless run ends after it",
         [](Options& o, std::string_view v) {
             // Stores the parse result directly: an empty day both marks the failure and leaves
             // the option unset.
             o.daily = CalendarDay::Parse(v);
             return o.daily ? std::string() : std::string("a date YYYY-MM-DD from 1970 on");
         }},
        {"--fixed-dt", "SECONDS", "advance every frame by SECONDS of game time (headless default: 1/60)",
         [](Options& o, std::string_view v) {
             double s = 0;
             // Below a microsecond a step is lost in float rounding (1e-50 would even become 0).
             if (!ParseNumber(v, s) || s < 1e-6 || s > 1) return std::string("a number of seconds from 0.000001 to 1");
             o.fixedDelta = static_cast<float>(s);
             return std::string();
         }},
        {"--screen", "WxH", "window size in pixels, or the screen size when headless (default 540x960)",
         [](Options& o, std::string_view v) {
             if (!ParseScreen(v, o.screenWidth, o.screenHeight))
                 return "a size WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxScreenSide);
             return std::string();
         }},
        {"--data-dir", "DIR", "folder for persistent data (the save file)",
         [](Options& o, std::string_view v) { o.dataDir = v; return std::string(); }},
        {"--config", "FILE", "designer values to use (JSON; default assets/game.json)",
         [](Options& o, std::string_view v) { o.configFile = v; return std::string(); }},
        {"--screenshot", "FILE", "write the last frame as a PNG (needs a window)",
         [](Options& o, std::string_view v) { o.screenshotFile = v; return std::string(); }},
        {"--dump-scene", "FILE", "write the scene after the last frame as JSON",
         [](Options& o, std::string_view v) { o.dumpSceneFile = v; return std::string(); }},
        {"--log", "FILE", "also write the log to FILE",
         [](Options& o, std::string_view v) { o.logFile = v; return std::string(); }},
        {"--autoplay", "[PLAYER]",
         "let the autoplay bot play (a finger dragging around the centre): planner (the default) plans its turns with the "
         "maze, casual turns back and forth without looking, as a person who does not plan, idle only taps the buttons",
         [](Options& o, std::string_view v) {
             // The value is empty when the option stands alone, which its brackets allow, and that
             // means the planner.
             if (v.empty() || v == "planner")
                 o.autoplayPlayer = AutoplayPlayer::Planner;
             else if (v == "casual")
                 o.autoplayPlayer = AutoplayPlayer::Casual;
             else if (v == "idle")
                 o.autoplayPlayer = AutoplayPlayer::Idle;
             else
                 return std::string("planner, casual or idle");
             o.autoplay = true;
             return std::string();
         }},
        {"--report", "FILE", "write what the autoplay run did as JSON (levels, balls, frame times, memory)",
         [](Options& o, std::string_view v) { o.reportFile = v; return std::string(); }},
        {"--input", "FILE", "play timed taps, drags and back keys from a JSON file (positions as fractions of the screen)",
         [](Options& o, std::string_view v) { o.inputFile = v; return std::string(); }},
        {"--safe-area", "TOP,BOTTOM,LEFT,RIGHT", "screen insets in pixels, as a phone with a notch reports them",
         [](Options& o, std::string_view v) {
             SafeAreaInsets insets;
             if (!ParseInsets(v, insets)) return "four insets TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to " + std::to_string(kMaxScreenSide);
             o.safeArea = insets;
             return std::string();
         }},
        {"--ui-demo", "", "show a small UI scene instead of the game (a panel, a text, a picture, a click counter)",
         [](Options& o, std::string_view) { o.uiDemo = true; return std::string(); }},
        {"--ads", "test|none", "where ads come from: test (the simulated ad network, a desktop's default) or none",
         [](Options& o, std::string_view v) {
             // The host page is not offered as a source here. When the option is left out, ads
             // stays unset and InstallAds takes the test source.
             if (v == "test") o.ads = AdsSource::Test;
             else if (v == "none") o.ads = AdsSource::None;
             else return std::string("test or none");
             return std::string();
         }},
        {"--ad-network", "FILE", "how the simulated ad network answers, per ad unit (JSON; default assets/ads/simulated-ad-network.json)",
         [](Options& o, std::string_view v) { o.adNetworkFile = v; return std::string(); }},
        {"--ads-settings", "FILE", "ads settings to use instead of assets/settings/MobileAdsSettings.json",
         [](Options& o, std::string_view v) { o.adsSettingsFile = v; return std::string(); }},
        {"--consent-endpoint", "URL", "base URL of the consent endpoint the EEA check asks (http or https)",
         [](Options& o, std::string_view v) {
             if (!v.starts_with("https://") && !v.starts_with("http://")) return std::string("an http:// or https:// URL");
             o.consentEndpoint = v;
             return std::string();
         }},
        {"--list-demo", "ROWS", "show a scrolling list of ROWS rows instead of the game, flung once after half a second",
         [](Options& o, std::string_view v) {
             std::uint64_t n = 0;
             if (!ParseWhole(v, n) || n < 1 || n > kMaxListDemoRows)
                 return "a whole number of rows, 1 to " + std::to_string(kMaxListDemoRows);
             o.listDemoRows = static_cast<int>(n);
             return std::string();
         }},
        {"--push-refresh", "", "register for push messages anew: a new registration token replaces the stored one",
         [](Options& o, std::string_view) { o.pushRefresh = true; return std::string(); }},
    };
    return specs;
}

}  // namespace

// Applies the arguments from left to right, so a repeated option keeps its last value. On an error
// the options read so far stay in the result, so callers must look at error first.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        // Without an equals sign, find returns npos and the name is the whole argument.
        // "--frames=10" splits into "--frames" and "10"; only the first equals sign counts, so a
        // value may hold more of them.
        std::string_view name = arg.substr(0, arg.find('='));
        std::optional<std::string_view> inlineValue;
        if (name.size() < arg.size()) inlineValue = arg.substr(name.size() + 1);

        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : Specs())
            if (s.name == name) known = &s;
        if (!known) {
            result.error = name.starts_with("-") ? "unknown option " + std::string(name) : "unexpected argument " + Quoted(arg);
            return result;
        }
        std::string_view value;
        const bool optional = known->value.starts_with("[");
        if (known->value.empty()) {
            if (inlineValue) {
                result.error = std::string(name) + " takes no value";
                return result;
            }
        } else if (inlineValue) {
            // An inline value wins; otherwise the next argument is taken unless it starts with two
            // dashes. So "--seconds -5" reads -5 and fails the range check, while a file name
            // starting with two dashes has to be given with an equals sign.
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            value = arguments[++i];
        } else if (!optional) {
            // Only a required value ends here. With "--autoplay --headless" the value stays empty
            // and the second option is read on its own in the next pass.
            result.error = std::string(name) + " needs a value: " + std::string(known->value);
            return result;
        }
        // Catches a required value that was given but is empty, such as "--log=", which the
        // branches above let through.
        if (!known->value.empty() && !optional && value.empty()) {
            result.error = std::string(name) + " needs a value: " + std::string(known->value);
            return result;
        }
        // The row's function answers with what it expected, which becomes the middle of the
        // message: "--frames 0" gives "--frames needs a whole number of frames, 1 or more, not
        // "0"".
        if (std::string expected = known->apply(result.options, value); !expected.empty()) {
            result.error = std::string(name) + " needs " + expected + ", not " + Quoted(value);
            return result;
        }
    }
    // Checked after the loop because the two options can come in either order.
    if (!result.options.screenshotFile.empty() && result.options.headless)
        result.error = "--screenshot needs a window; it cannot be used with --headless";
    return result;
}

std::string HelpText() {
    std::string text = "usage: spindrop [options]\n\noptions:\n";
    for (const OptionSpec& s : Specs()) {
        std::string left = "  " + std::string(s.name) + (s.value.empty() ? "" : " " + std::string(s.value));
        // Pads the left column to 24 characters, or to two past its end when that is longer: the
        // frames row grows from 12 to 24 and the safe-area row from 35 to 37, so a gap always
        // precedes the help.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(s.help) + "\n";
    }
    text +=
        "\nWithout --frames or --seconds it runs until the window is closed. Without a display\n"
        "(no DISPLAY or WAYLAND_DISPLAY) it runs headless.\n";
    return text;
}

}  // namespace Tarnwick::Spindrop
