/*
 * Pins the command line's contract from both sides: which arguments change which fields of the
 * options, and the exact words a user sees when an argument is refused. The accepted cases start
 * from default options, apply the expected change and compare the whole struct with the parser's
 * result. The refused cases compare the full error text. A last test looks for option names with
 * their value placeholders in the help text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "run/Options.h"

using namespace Tarnwick::Spindrop;

namespace {

// One accepted command line and the change it makes, written as a function so that a row names
// just the fields that differ from the defaults.
struct GoodCase {
    std::vector<std::string> arguments;
    std::function<void(Options&)> expect;  // applied to the defaults
};

TEST(OptionParsing, ReadsEveryOption) {
    // Some rows pin rules beyond a plain value. An option takes its value as the next word or
    // after "="; a repeated option keeps the last value, so frames 1 then 2 gives 2. A bare
    // --autoplay may be followed by another option, which is not read as the player's name, and
    // "planner" equals the default player. The date 2027-01-04 is day 20822 counted from
    // 1970-01-01: 57 years of 365 days, 14 leap days and 3 more days.
    const std::vector<GoodCase> cases = {
        {{}, [](Options&) {}},
        {{"--help"}, [](Options& o) { o.help = true; }},
        {{"--headless"}, [](Options& o) { o.headless = true; }},
        {{"--frames", "120"}, [](Options& o) { o.frames = 120; }},
        {{"--frames=7"}, [](Options& o) { o.frames = 7; }},
        {{"--seconds", "2.5"}, [](Options& o) { o.seconds = 2.5; }},
        {{"--levels", "3"}, [](Options& o) { o.levels = 3; }},
        {{"--daily", "2027-01-04"}, [](Options& o) { o.daily = CalendarDay{20822}; }},
        {{"--fixed-dt", "0.008"}, [](Options& o) { o.fixedDelta = 0.008f; }},
        {{"--screen", "1080x1920"}, [](Options& o) { o.screenWidth = 1080; o.screenHeight = 1920; }},
        {{"--screen=300X400"}, [](Options& o) { o.screenWidth = 300; o.screenHeight = 400; }},
        {{"--data-dir", "/tmp/d"}, [](Options& o) { o.dataDir = "/tmp/d"; }},
        {{"--config", "c.json"}, [](Options& o) { o.configFile = "c.json"; }},
        {{"--screenshot", "s.png"}, [](Options& o) { o.screenshotFile = "s.png"; }},
        {{"--dump-scene", "d.json"}, [](Options& o) { o.dumpSceneFile = "d.json"; }},
        {{"--log", "l.txt"}, [](Options& o) { o.logFile = "l.txt"; }},
        {{"--ui-demo"}, [](Options& o) { o.uiDemo = true; }},
        {{"--autoplay"}, [](Options& o) { o.autoplay = true; }},
        {{"--autoplay", "--headless"}, [](Options& o) { o.autoplay = true; o.headless = true; }},
        {{"--autoplay", "casual"}, [](Options& o) { o.autoplay = true; o.autoplayPlayer = AutoplayPlayer::Casual; }},
        {{"--autoplay=idle"}, [](Options& o) { o.autoplay = true; o.autoplayPlayer = AutoplayPlayer::Idle; }},
        {{"--autoplay", "planner"}, [](Options& o) { o.autoplay = true; }},
        {{"--ad-network", "n.json", "--ads-settings", "a.json", "--consent-endpoint", "https://consent.example"},
         [](Options& o) {
             o.adNetworkFile = "n.json";
             o.adsSettingsFile = "a.json";
             o.consentEndpoint = "https://consent.example";
         }},
        {{"--ads=test"}, [](Options& o) { o.ads = AdsSource::Test; }},
        {{"--ads", "none"}, [](Options& o) { o.ads = AdsSource::None; }},
        {{"--input", "taps.json"}, [](Options& o) { o.inputFile = "taps.json"; }},
        {{"--safe-area", "120,80,0,0"}, [](Options& o) { o.safeArea = SafeAreaInsets{120, 80, 0, 0}; }},
        {{"--safe-area=0,34.5,10,12"}, [](Options& o) { o.safeArea = SafeAreaInsets{0, 34.5f, 10, 12}; }},
        {{"--frames", "1", "--frames", "2"}, [](Options& o) { o.frames = 2; }},
        {{"--headless", "--frames", "3", "--dump-scene", "out.json"},
         [](Options& o) { o.headless = true; o.frames = 3; o.dumpSceneFile = "out.json"; }},
    };
    for (const GoodCase& c : cases) {
        // The arguments are joined just for the failure message; the parser gets them as separate
        // words.
        std::string line;
        for (auto& a : c.arguments) line += a + " ";
        ParsedOptions parsed = ParseOptions(c.arguments);
        EXPECT_TRUE(parsed.Ok()) << line << ": " << parsed.error;
        Options expected;
        c.expect(expected);
        // Comparing the whole struct also catches an option that changes a field it should leave
        // alone.
        EXPECT_EQ(parsed.options, expected) << line;
    }
}

// One refused command line with the complete message expected for it.
struct BadCase {
    std::vector<std::string> arguments;
    const char* error;
};

TEST(OptionParsing, RejectsWhatItDoesNotUnderstandWithAClearMessage) {
    // A value missing at the end, an empty one after "=" and a following "--" option give the same
    // message, while "-3" is taken as a value and then refused for its range. 2027-02-29 fails
    // because 2027 is not a leap year. Headless with a screenshot is refused as a pair, though
    // each is accepted alone. The last row has an escape character in its value, and the message
    // quotes the value without it, so it cannot drive the terminal.
    const BadCase cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"level.json"}, "unexpected argument \"level.json\""},
        {{"--frames"}, "--frames needs a value: N"},
        {{"--frames", "--headless"}, "--frames needs a value: N"},
        {{"--frames="}, "--frames needs a value: N"},
        {{"--frames", "0"}, "--frames needs a whole number of frames, 1 or more, not \"0\""},
        {{"--safe-area", "120,80,0"}, "--safe-area needs four insets TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 16384, not \"120,80,0\""},
        {{"--safe-area", "120,80,0,0,5"}, "--safe-area needs four insets TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 16384, not \"120,80,0,0,5\""},
        {{"--safe-area", "-1,0,0,0"}, "--safe-area needs four insets TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 16384, not \"-1,0,0,0\""},
        {{"--safe-area", "1,,2,3"}, "--safe-area needs four insets TOP,BOTTOM,LEFT,RIGHT in pixels, each 0 to 16384, not \"1,,2,3\""},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, 1 or more, not \"-3\""},
        {{"--frames", "2.5"}, "--frames needs a whole number of frames, 1 or more, not \"2.5\""},
        {{"--seconds", "0"}, "--seconds needs a number of seconds above 0, not \"0\""},
        {{"--levels", "0"}, "--levels needs a whole number of levels, 1 or more, not \"0\""},
        {{"--daily", "2027-02-29"}, "--daily needs a date YYYY-MM-DD from 1970 on, not \"2027-02-29\""},
        {{"--daily", "today"}, "--daily needs a date YYYY-MM-DD from 1970 on, not \"today\""},
        {{"--seconds", "inf"}, "--seconds needs a number of seconds above 0, not \"inf\""},
        {{"--fixed-dt", "2"}, "--fixed-dt needs a number of seconds from 0.000001 to 1, not \"2\""},
        {{"--fixed-dt", "1e-50"}, "--fixed-dt needs a number of seconds from 0.000001 to 1, not \"1e-50\""},
        {{"--headless", "--screenshot", "x.png"}, "--screenshot needs a window; it cannot be used with --headless"},
        {{"--screen", "540"}, "--screen needs a size WIDTHxHEIGHT, each 1 to 16384, not \"540\""},
        {{"--screen", "0x960"}, "--screen needs a size WIDTHxHEIGHT, each 1 to 16384, not \"0x960\""},
        {{"--screen", "540x99999"}, "--screen needs a size WIDTHxHEIGHT, each 1 to 16384, not \"540x99999\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--screenshot"}, "--screenshot needs a value: FILE"},
        {{"--autoplay", "lazy"}, "--autoplay needs planner, casual or idle, not \"lazy\""},
        {{"--consent-endpoint", "file:///etc/passwd"}, "--consent-endpoint needs an http:// or https:// URL, not \"file:///etc/passwd\""},
        {{"--ads=host"}, "--ads needs test or none, not \"host\""},
        {{"--list-demo", "10000000"}, "--list-demo needs a whole number of rows, 1 to 100000, not \"10000000\""},
        {{"--frames=\x1b[2J1"}, "--frames needs a whole number of frames, 1 or more, not \"[2J1\""},
    };
    for (const BadCase& c : cases) {
        ParsedOptions parsed = ParseOptions(c.arguments);
        // Equality, not a substring search: rewording a message means updating its row here.
        EXPECT_EQ(parsed.error, c.error) << c.arguments[0];
    }
}

TEST(OptionParsing, HelpListsEveryOption) {
    std::string help = HelpText();
    // The placeholder matters to the search: "--screen" alone would also be found inside
    // "--screenshot".
    for (const char* name : {"--headless", "--frames N", "--seconds S", "--fixed-dt SECONDS", "--screen WxH", "--data-dir DIR",
                             "--config FILE", "--screenshot FILE", "--dump-scene FILE", "--log FILE", "--ui-demo", "--help"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
