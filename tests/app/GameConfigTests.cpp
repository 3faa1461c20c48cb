/*
 * Checks how the game config is read from JSON: the shipped file, defaults for absent keys, the
 * exact error for each bad value, and warnings that still let the config load. Most tests pass
 * short texts through Read, which skips the file system; the level list test adds a file in a
 * temporary assets folder, and the last test goes through RunApp to see the exit code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "run/GameRun.h"
#include "run/Runner.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

// The file name given here is just a label for the messages; no file of that name is opened for
// the text itself.
bool Read(const std::string& text, GameConfig& config, std::string& error) {
    return ReadGameConfig(engine::JsonNode::Parse(text), "game.json", config, error);
}

TEST(GameConfig, TheShippedConfigReadsWithItsLevelListAndSounds) {
    GameConfig config;
    std::string error;
    ASSERT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
    // A lower bound, so levels can be added to the shipped list without touching this test, while
    // the sound ids below are compared exactly, order included.
    EXPECT_GE(config.levelInfos.size(), 30u);
    ASSERT_EQ(config.levelInfos.front().size(), 1u);
    EXPECT_TRUE(config.levelInfos.front()[0].starts_with("levels/level001-1-")) << config.levelInfos.front()[0];
    EXPECT_FLOAT_EQ(config.settings.circleInnerSize, 2.1f);
    EXPECT_FLOAT_EQ(config.ballDiameter, 0.3f);
    EXPECT_EQ(config.looks.displayFont, "Comfortaa:bold");
    EXPECT_GE(config.looks.ballColors.size(), 4u);
    std::vector<std::string> ids;
    for (const auto& s : config.sounds) ids.push_back(s.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ball-out", "level-complete", "click", "switch", "locked", "music"}));
}

TEST(GameConfig, AbsentKeysKeepTheControllersDefaults) {
    GameConfig config;
    std::string error;
    ASSERT_TRUE(Read(R"({"levelInfos": [["levels/a"]], "game": {"startingBalls": 20}})", config, error)) << error;
    // The one key given must be taken over, while the values checked after it must keep what
    // GameConfig starts with, not drop to zero.
    EXPECT_EQ(config.settings.startingBalls, 20);
    EXPECT_EQ(config.settings.numLevelsBetweenAds, 3);
    EXPECT_FLOAT_EQ(config.settings.wallLength, 0.35f);
    EXPECT_FLOAT_EQ(config.settings.rotationMultiplier, 1.0f);
}

TEST(GameConfig, BadValuesAreErrorsNamingTheFileAndTheKey) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Some values pass one check and fail a later one. A ballDiameter of 0.01 lies within 0.001 to
    // 100, but is below 6 / 50 = 0.12, the minimum set by the largest level size. A
    // circleInnerSize of 5.9 plus the 0.7 for a ball and a wall makes 6.6, more than the
    // circleLevelSize of 6. These limits rest on defaults the cases leave out, so changing a
    // default can change the expected messages.
    const std::vector<Case> cases = {
        {R"({"game": {}})", "game.json: \"levelInfos\" is missing: the game needs a level list"},
        {R"({"levelInfos": []})", "game.json: \"levelInfos\" is empty: the game needs at least one level"},
        {R"({"levelInfos": [[]]})", "game.json: \"levelInfos[0]\" must be a non-empty list of level file names"},
        {R"({"levelInfos": [["a", 3]]})", "game.json: \"levelInfos[0][1]\" must be a level file name"},
        {R"({"levelInfos": [["a", "levels/../../../etc/passwd"]]})",
         "game.json: \"levelInfos[0][1]\" must name a level file inside the assets folder"},
        {R"({"levelInfos": [["/etc/passwd"]]})", "game.json: \"levelInfos[0][0]\" must name a level file inside the assets folder"},
        {R"({"levelInfos": "../levels"})", "game.json: \"levelInfos\" must name a level list inside the assets folder"},
        {R"({"levelInfos": [["a"]], "game": {"numLevelsBetweenAds": 2.5}})", "game.json: \"game.numLevelsBetweenAds\" must be a 32-bit integer"},
        {R"({"levelInfos": [["a"]], "game": {"numLevelsBetweenAds": 0}})",
         "game.json: \"game.numLevelsBetweenAds\" is 0; it must be a whole number from 1 to 10000"},
        {R"({"levelInfos": [["a"]], "game": {"circleSmoothness": 2147483648}})",
         "game.json: \"game\" has a bad value: \"circleSmoothness\" is 2147483648; it must be a number from 1 to 32"},
        {R"({"levelInfos": [["a"]], "game": {"designAspectRatio": [0, 16]}})",
         "game.json: \"game\" has a bad value: \"designAspectRatio\" is [0,16]; it must be [width, height], each a number from 0.1 "
         "to 100, width / height from 0.1 to 10"},
        {R"({"levelInfos": [["a"]], "game": {"ballDiameter": -1}})",
         "game.json: \"game\" has a bad value: \"ballDiameter\" is -1; it must be a number from 0.001 to 100"},
        {R"({"levelInfos": [["a"]], "game": {"ballDiameter": 0.01}})",
         "game.json: \"game\" has a bad value: \"ballDiameter\" (0.01) must be at least 0.12, 1/50 of the largest level size (6), or "
         "the ball is too small to see"},
        {R"({"levelInfos": [["a"]], "game": {"startingBalls": 0}})",
         "game.json: \"game\" has a bad value: \"startingBalls\" is 0; it must be a whole number from 1 to 10000"},
        {R"({"levelInfos": [["a"]], "game": {"circleInnerSize": 5.9}})",
         "game.json: \"game\" has a bad value: \"circleInnerSize\" (5.9) must leave a ball and a wall (0.7) inside \"circleLevelSize\" (6)"},
        {R"({"levelInfos": [["a"]], "game": {"rotationMultiplier": "fast"}})", "game.json: \"game.rotationMultiplier\" must be a number"},
        {R"({"levelInfos": [["a"]], "looks": {"wallColor": "grey"}})", "game.json: \"looks.wallColor\" must be a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"levelInfos": [["a"]], "sounds": [{"id": "x", "clip": "synth/music", "type": "noise"}]})",
         "game.json: \"sounds[0].type\" must be \"effect\" or \"music\""},
    };
    // Each case gets a fresh config and error, so nothing carries over from the case before, and
    // the whole message is compared, so rewording one in the reader means updating it here.
    for (const Case& c : cases) {
        GameConfig config;
        std::string error;
        EXPECT_FALSE(Read(c.json, config, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(GameConfig, ALevelListThatIsNotJsonIsAnErrorSayingWhereNotWhat) {
    testsupport::TempDirectory assets;
    // The temporary stream closes at the end of the statement, so the file is complete before Read
    // opens it. The text before the brackets is 15 characters long and its brace is level 1, so
    // the bracket at column 16 opens level 2 and the one at column 79 opens level 65, the first
    // past the limit of 64.
    std::ofstream(assets / "list.json") << R"({"levelInfos": )" << std::string(100000, '[');
    engine::Resources::SetAssetsDirectory(assets.Path());
    GameConfig config;
    std::string error;
    EXPECT_FALSE(Read(R"({"levelInfos": "list"})", config, error));
    // Reset before the last check because the assets directory is static state that later tests in
    // the process would otherwise inherit.
    engine::Resources::SetAssetsDirectory("");
    EXPECT_EQ(error, "game.json: \"levelInfos\" names \"list\", which is not JSON (parse error at line 1, column 79: nested deeper than 64 levels)");
}

TEST(GameConfig, AMisspeltKeyOrAMissingGameSectionIsAWarningNamingIt) {
    struct Case {
        const char* json;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {R"({"levelInfos": [["a"]], "game": {"startingBall": 20}})", "\"game.startingBall\" is not a designer value"},
        {R"({"levelInfos": [["a"]]})", "game.json has no \"game\" section"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a warning from an earlier case from satisfying this
        // one.
        testsupport::LogCapture log;
        GameConfig config;
        std::string error;
        EXPECT_TRUE(Read(c.json, config, error)) << error;
        EXPECT_TRUE(log.Contains(c.warning)) << c.json;
    }
}

TEST(GameRun, AMissingOrMalformedConfigEndsTheRunWithCodeTwo) {
    testsupport::TempDirectory folder;
    std::ofstream(folder / "broken.json") << "{ not json";
    // The brackets and braces balance, so the nesting depth is what the parser has to refuse here.
    std::ofstream(folder / "deep.json") << R"({"levelInfos": [["a"]], "game": {"ballDiameter": )" << std::string(100000, '[')
                                       << std::string(100000, ']') << "}}";
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so a loader that simply opened and read either path would hang instead of returning the exit
    // code. The ASSERT makes sure the pipe exists; otherwise its case would just repeat the
    // missing file.
    ASSERT_EQ(::mkfifo((folder / "pipe.json").c_str(), 0600), 0);
    for (const std::string& path :
         {folder / "missing.json", folder / "broken.json", folder / "deep.json", folder / "pipe.json", std::string("/dev/zero")}) {
        testsupport::LogCapture log;
        Options options;
        options.headless = true;
        // Bounds the run, so a config accepted by mistake ends in a failed check after a few
        // frames instead of a game that keeps running.
        options.frames = 5;
        options.configFile = path;
        options.dataDir = folder.Path();
        EXPECT_EQ(RunApp(options, ComposeGame), kExitBadConfig) << path;
        EXPECT_TRUE(log.Contains("Game config: " + path)) << path;
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
