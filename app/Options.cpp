/*
 * Turns command-line words into an Options value and prints the matching help. One table of option
 * rows drives both jobs: ParseOptions looks each name up there and lets the row's apply function
 * check and store the value, while HelpText prints the same rows. Parsing stops at the first
 * mistake and leaves a readable message in the result, so a caller has to look at that before
 * using the options.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/base/CharConv.h"

namespace Tarnwick::Spindrop {

namespace {

constexpr int kMaxScreenSide = 16384;

// Accepts text only if the number uses all of it: "12" passes, while "12x", "-5", "+5", "" and
// values too large for 64 bits fail. On "12x" out already holds 12, so callers parse into a local
// and copy it after the check.
bool ParseWhole(std::string_view text, std::uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The finite check matters to the callers' range tests: NaN <= 0 is false, so a NaN would
// otherwise pass as a number above 0.
bool ParseNumber(std::string_view text, double& out) {
    auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x" and "1x2x3" fail because the
// rest is not a whole number. Width and height are written only once both sides pass, so a bad
// size leaves them as they were.
bool ParseScreen(std::string_view text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!ParseWhole(text.substr(0, x), w) || !ParseWhole(text.substr(x + 1), h)) return false;
    // Checked while still 64 bits wide, so the casts to int below cannot overflow.
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

struct OptionSpec {
    std::string_view name;
    std::string_view value;  // empty: a flag without a value
    std::string_view help;
    // Stores the value; returns what a bad value should have been (empty when fine).
    std::function<std::string(Options&, std::string_view)> apply;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. The
// order of the rows is the order in the help text.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--help", "", "print these options and exit", [](Options& o, std::string_view) { o.help = true; return std::string(); }},
        {"--headless", "", "run without a window; nothing is drawn (needs no display)",
         [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, std::string_view v) {
             std::uint64_t n = 0;
             // Zero is refused because a limit of 0 frames would be reached before the first
             // frame.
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
        {"--fixed-dt", "SECONDS", "advance every frame by SECONDS of game time (headless default: 1/60)",
         [](Options& o, std::string_view v) {
             double s = 0;
             if (!ParseNumber(v, s) || s <= 0 || s > 1) return std::string("a number of seconds above 0 and at most 1");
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
        {"--autoplay", "", "let the autoplay bot play (a finger dragging around the centre)",
         [](Options& o, std::string_view) { o.autoplay = true; return std::string(); }},
        {"--report", "FILE", "write what the autoplay run did as JSON (levels, balls, frame times, memory)",
         [](Options& o, std::string_view v) { o.reportFile = v; return std::string(); }},
        {"--ui-demo", "", "show a small UI scene instead of the game (a panel, a text, a picture, a click counter)",
         [](Options& o, std::string_view) { o.uiDemo = true; return std::string(); }},
        {"--push-refresh", "", "register for push messages anew: a new registration token replaces the stored one",
         [](Options& o, std::string_view) { o.pushRefresh = true; return std::string(); }},
    };
    return specs;
}

}  // namespace

// Arguments are applied from left to right, so a repeated option keeps its last value: "--frames 5
// --frames 9" stops after 9. After an error the options hold whatever was applied before it.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view arg = arguments[i];
        // Without a '=' find returns npos and the name is the whole argument. Only the first '='
        // splits, so "--log=a=b" has the value "a=b".
        std::string_view name = arg.substr(0, arg.find('='));
        std::optional<std::string_view> inlineValue;
        // "--log=" gives an inline value that is empty, which is not the same as none: the next
        // argument is then not taken as the value.
        if (name.size() < arg.size()) inlineValue = arg.substr(name.size() + 1);

        const OptionSpec* known = nullptr;
        for (const OptionSpec& s : Specs())
            if (s.name == name) known = &s;
        if (!known) {
            result.error = name.starts_with("-") ? "unknown option " + std::string(name) : "unexpected argument " + Quoted(arg);
            return result;
        }
        std::string_view value;
        if (known->value.empty()) {
            // "--headless=1" is refused here; in "--headless 1" the 1 is read as the next argument
            // and refused as unexpected.
            if (inlineValue) {
                result.error = std::string(name) + " takes no value";
                return result;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
            // Moves i past the value so that the loop does not read it as an option. Only a
            // leading "--" bars the next argument, so "--frames -5" reaches the number check and
            // gets its more exact message; a value that does begin with "--" can be given after
            // '='.
            value = arguments[++i];
        } else {
            result.error = std::string(name) + " needs a value: " + std::string(known->value);
            return result;
        }
        // Catches "--log=" as well as an empty argument after the name. RunApp takes an empty path
        // to mean the option was not given, so an empty value would otherwise be ignored without a
        // word.
        if (!known->value.empty() && value.empty()) {
            result.error = std::string(name) + " needs a value: " + std::string(known->value);
            return result;
        }
        // The returned text completes the message, as in: --frames needs a whole number of frames,
        // 1 or more, not "0".
        if (std::string expected = known->apply(result.options, value); !expected.empty()) {
            result.error = std::string(name) + " needs " + expected + ", not " + Quoted(value);
            return result;
        }
    }
    return result;
}

std::string HelpText() {
    std::string text = "usage: spindrop [options]\n\noptions:\n";
    for (const OptionSpec& s : Specs()) {
        std::string left = "  " + std::string(s.name) + (s.value.empty() ? "" : " " + std::string(s.value));
        // Pads the left part to 24 characters so that the descriptions line up; a longer one still
        // gets two spaces before its description.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(s.help) + "\n";
    }
    text +=
        "\nWithout --frames or --seconds it runs until the window is closed. Without a display\n"
        "(no DISPLAY or WAYLAND_DISPLAY) it runs headless.\n";
    return text;
}

}  // namespace Tarnwick::Spindrop
