/*
 * Runs the application's entry points with small scenes or the shipped game and checks what a run
 * leaves behind: its exit code, log, scene dump, report and save file. A test fills an options
 * struct, passes a function that composes the scene, and inspects the results after the run
 * returns. Fixed steps in headless runs make frame counts and times predictable. Other tests cover
 * refused outputs, end-of-run actions, quitting from the scene and termination signals, one of
 * them in a child process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <signal.h>
#include <unistd.h>
#include <cstdlib>
#include <functional>
#include <thread>
#include <fstream>
#include <optional>
#include <sstream>

#include "run/GameRun.h"
#include "run/Runner.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/platform/Http.h"
#include "engine/io/PersistentData.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace Tarnwick::Spindrop;
using engine::JsonNode;

namespace {

// A folder of this process's own: other test processes, and other checkouts' suites, share /tmp.
std::string TempPath(const std::string& name) {
    // Created on the first call and shared by the later ones, so paths from separate calls land in
    // the same folder until the process exits.
    static const testsupport::TempDirectory folder;
    return folder / ("runner-" + name);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Hides the display for the scope of a test.
class NoDisplay {
public:
    NoDisplay() {
        for (auto& [name, saved] : saved_) {
            // The value is copied before unsetting, since the pointer from getenv may not outlive
            // that call.
            if (const char* v = std::getenv(name)) saved = v;
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        // A variable that was not set at the start stays unset instead of coming back empty.
        for (auto& [name, saved] : saved_)
            if (saved) setenv(name, saved->c_str(), 1);
    }

private:
    std::pair<const char*, std::optional<std::string>> saved_[2] = {{"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}};
};

/// Quits with `code` on frame `frame`; notes its destroy hook.
class QuitOnFrame : public engine::ComponentOf<QuitOnFrame> {
public:
    std::uint64_t frame = 1;
    int code = 0;
    // Points at a flag of the test, which must outlive the run; null means nobody is listening.
    bool* destroyed = nullptr;
    void Update() override {
        if (engine::Engine::Instance().Time().frameCount == frame) engine::Engine::Instance().Quit(code);
    }
    void OnDestroy() override {
        if (destroyed) *destroyed = true;
    }
};

// A scaled and rotated parent with an inactive child, so the dump test can tell local values from
// world ones and an inactive object from an omitted one.
void ComposeSmallScene(engine::Engine& e, RunContext&) {
    engine::Scene& scene = e.GetScene();
    engine::SceneObject& box = scene.CreateObject("box");
    box.GetTransform().SetLocalPosition({1, 2, 3});
    box.GetTransform().SetLocalEulerAngles({-30, 0, -45});
    box.GetTransform().SetLocalScale({2, 2, 2});
    box.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateBox();
    engine::SceneObject& child = scene.CreateObject("child", &box);
    child.GetTransform().SetLocalPosition({0, 1, 0});
    child.SetActive(false);
}

/// Each piece appears in `text`, after the one before it (the dump keeps a readable order).
void ExpectInOrder(const std::string& text, std::initializer_list<const char*> pieces) {
    size_t at = 0;
    for (const char* piece : pieces) {
        // The search starts at the previous piece, not after it, so the same piece given twice
        // would match itself.
        size_t found = text.find(piece, at);
        EXPECT_NE(found, std::string::npos) << piece << " (in order) in\n" << text;
        if (found == std::string::npos) return;
        at = found;
    }
}

Options Headless(std::uint64_t frames) {
    Options o;
    o.headless = true;
    o.frames = frames;
    return o;
}

TEST(Runner, DumpsTheSceneAfterTheLastFrame) {
    Options options = Headless(3);
    options.dumpSceneFile = TempPath("dump.json");
    ASSERT_EQ(RunApp(options, ComposeSmallScene), kExitOk);

    std::string text = ReadText(options.dumpSceneFile);
    ExpectInOrder(text, {"{\n  \"frame\": 3,", "\"time\":", "\"roots\": [", "\"name\": \"box\"", "\"active\":",
                         "\"position\":", "\"eulerAngles\":", "\"scale\":", "\"worldPosition\":", "\"components\":",
                         "\"children\":"});
    JsonNode dump = JsonNode::Parse(text);
    ASSERT_TRUE(dump.IsObject());
    // The exact counts, four keys here and eight for the box, make a key added to the dump fail
    // this test until it is updated.
    EXPECT_EQ(dump.Count(), 4u);
    EXPECT_EQ(dump["frame"].AsInt(), 3);
    EXPECT_FALSE(dump["soundPaused"].AsBool()) << "nothing covers the game";
    EXPECT_NEAR(dump["time"].AsDouble(), 3.0 / 60.0, 1e-6) << "headless runs step 1/60 s";
    ASSERT_EQ(dump["roots"].Count(), 1u);

    JsonNode box = dump["roots"][0];
    EXPECT_EQ(box.Count(), 8u);
    EXPECT_EQ(box["name"].AsString(), "box");
    EXPECT_TRUE(box["active"].AsBool());
    EXPECT_EQ(box["position"].Dump(), "[1,2,3]");
    // The -30 degrees set on the box reads back as -30 + 360 = 330, and -45 below as 315.
    EXPECT_NEAR(box["eulerAngles"][0].AsDouble(), 330, 1e-3) << "angles read back in [0, 360)";
    EXPECT_NEAR(box["eulerAngles"][1].AsDouble(), 0, 1e-3);
    EXPECT_NEAR(box["eulerAngles"][2].AsDouble(), 315, 1e-3);
    EXPECT_EQ(box["scale"].Dump(), "[2,2,2]");
    ASSERT_EQ(box["components"].Count(), 1u);
    EXPECT_EQ(box["components"][0]["type"].AsString(), "MeshHolder");
    // Four vertices for each of six faces: the corners are not shared between faces.
    EXPECT_EQ(box["components"][0]["vertexCount"].AsInt(), 24);

    JsonNode child = box["children"][0];
    EXPECT_EQ(child["name"].AsString(), "child");
    EXPECT_FALSE(child["active"].AsBool());
    EXPECT_EQ(child["position"].Dump(), "[0,1,0]");
    EXPECT_EQ(child["eulerAngles"].Dump(), "[0,0,0]");
    // The child sits 1 up in a parent at height 2 with scale 2. The rotations shorten that step to
    // cos 30 * cos 45, about 0.612, so the world height is 2 + 2 * 0.612, about 3.22.
    EXPECT_NEAR(child["worldPosition"][1].AsDouble(), 2 + 2 * std::cos(30 * engine::kDegToRad) * std::cos(45 * engine::kDegToRad), 1e-4);
    EXPECT_EQ(child["children"].Count(), 0u);
}

TEST(Runner, StopsAfterTheSecondsOfGameTime) {
    Options options;
    options.headless = true;
    options.seconds = 1.0;
    options.fixedDelta = 0.25f;
    options.dumpSceneFile = TempPath("seconds.json");
    ASSERT_EQ(RunApp(options, ComposeSmallScene), kExitOk);
    // 1 s in steps of 0.25 s is exactly 4 frames.
    EXPECT_EQ(JsonNode::Parse(ReadText(options.dumpSceneFile))["frame"].AsInt(), 4);
}

// Headless is not asked for here; the run must fall back to it. The full list of lines is
// compared, so a second notice or another line at this level fails too.
TEST(Runner, WithoutADisplaySaysSoOnceAndRunsHeadless) {
    NoDisplay noDisplay;
    testsupport::LogCapture log(engine::LogLevel::Info);
    bool drawsToDisplay = true;
    Options options;
    options.frames = 2;
    int status = RunApp(options, [&](engine::Engine& e, RunContext&) {
        drawsToDisplay = e.GetService<engine::Renderer>().HasDisplay();
    });
    EXPECT_EQ(status, kExitOk);
    EXPECT_FALSE(drawsToDisplay);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless"}));
}

TEST(Runner, TheBotsReportCountsWarningsFromBeforePlayAndTheRunStopsAfterItsLevels) {
    NoDisplay noDisplay;  // its warning comes before the game is made
    testsupport::LogCapture log;
    testsupport::TempDirectory data;
    Options options;
    options.autoplay = true;
    options.levels = 1;
    options.seconds = 300;
    options.dataDir = data.Path();
    options.reportFile = TempPath("levels-report.json");
    ASSERT_EQ(RunApp(options, ComposeGame), kExitOk);
    JsonNode report = JsonNode::Parse(ReadText(options.reportFile));
    EXPECT_EQ(report["warningLines"].AsInt(), 1);
    EXPECT_EQ(report["levelsCompleted"].AsInt(), 1);
    EXPECT_LT(report["simulatedSeconds"].AsDouble(), 300);  // stopped by --levels, not --seconds
}

/// The index of the first shipped level of more than one maze.
int FirstLevelOfSeveralMazes() {
    const std::vector<JsonNode> levels =
        JsonNode::Parse(ReadText(std::string(SPINDROP_SOURCE_DIR) + "/assets/levels/levels.json"))["levelInfos"].Elements();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Count() > 1) return static_cast<int>(i);
    ADD_FAILURE() << "no shipped level has more than one maze";
    return 0;
}

TEST(Runner, AHeadlessDailyOfAGivenDayEndsAfterItWithTheStreakSavedAndTheMainGameUntouched) {
    testsupport::TempDirectory data;
    // Part-way through a level of several mazes, in its second.
    const std::string game = R"({"activeLevelIndex":)" + std::to_string(FirstLevelOfSeveralMazes()) +
                             R"(,"activeLevelObjIndex":1,"numSpheresTotal":30,"numSpheresOut":7,"score":321,"numLevelsLeftTillBallIncrease":6})";
    // The text of `game` is compact because it is later compared character for character with the
    // dumped save.
    ASSERT_TRUE(engine::Files::Write(data / "save.json", R"({"game":)" + game + "}"));
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.daily = CalendarDay::Parse("2027-01-04");
    options.seconds = 900;
    options.dataDir = data.Path();
    options.reportFile = TempPath("daily-report.json");
    ASSERT_EQ(RunApp(options, ComposeGame), kExitOk);
    JsonNode report = JsonNode::Parse(ReadText(options.reportFile));
    // The daily's three mazes count as level objects but not as a completed level.
    EXPECT_EQ(report["levelObjectsCompleted"].AsInt(), 3);
    EXPECT_EQ(report["levelsCompleted"].AsInt(), 0);
    EXPECT_LT(report["simulatedSeconds"].AsDouble(), 900);  // ended by the daily, not --seconds
    JsonNode saved = JsonNode::Parse(ReadText(data / "save.json"));
    EXPECT_EQ(saved["game"].Dump(), game);
    // The save had no daily entry at the start, so the first completion makes the streak 1.
    EXPECT_EQ(saved["daily"].Dump(), R"({"streak":1,"last_completed":"2027-01-04"})");
}

TEST(Runner, ASceneThatQuitsEndsTheRunWithItsCodeAfterItsDestroyHooks) {
    bool destroyed = false;
    // The limit of 100 frames is far beyond the quit at frame 5, so the dump's frame shows which
    // of them ended the run.
    Options options = Headless(100);
    options.dumpSceneFile = TempPath("quit.json");
    int status = RunApp(options, [&](engine::Engine& e, RunContext&) {
        auto& q = e.GetScene().CreateObject("quitter").AddComponent<QuitOnFrame>();
        q.frame = 5;
        q.code = 3;
        q.destroyed = &destroyed;
    });
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(JsonNode::Parse(ReadText(options.dumpSceneFile))["frame"].AsInt(), 5);
}

TEST(Runner, OutputsThatCannotBeWrittenEndTheRunWithCodeTwoBeforeItStarts) {
    const std::string plainFile = TempPath("plain-file");
    std::ofstream(plainFile) << "x";
    struct Case {
        const char* what;
        std::function<void(Options&)> set;
    };
    // Each row spoils one output. The data folders fail for different reasons: a regular file
    // stands where a folder is needed, /proc takes no new files, and a name of 5000 characters
    // exceeds the system's limit.
    const std::vector<Case> cases = {
        {"dump in a missing folder", [](Options& o) { o.dumpSceneFile = TempPath("no-such-dir/dump.json"); }},
        {"report in a missing folder", [](Options& o) { o.reportFile = TempPath("no-such-dir/report.json"); }},
        {"screenshot headless", [](Options& o) { o.screenshotFile = TempPath("shot.png"); }},
        {"data folder is a file", [&](Options& o) { o.dataDir = plainFile; }},
        {"data folder below a file", [&](Options& o) { o.dataDir = plainFile + "/data"; }},
        {"data folder in /proc", [](Options& o) { o.dataDir = "/proc"; }},
        {"data folder path too long", [](Options& o) { o.dataDir = TempPath(std::string(5000, 'd')); }},
    };
    for (const Case& c : cases) {
        Options options = Headless(1);
        c.set(options);
        bool composed = false;
        EXPECT_EQ(RunApp(options, [&](engine::Engine&, RunContext&) { composed = true; }), kExitBadOptions) << c.what;
        // The compose function must not have been called: the outputs are tried before any scene
        // is built.
        EXPECT_FALSE(composed) << c.what;
    }
}

// The statement runs in a child process, so the signal ends that process and not the test program.
// Reaching the sleep's end and a normal exit would fail the expectation.
TEST(Runner, ATerminationDuringALongStartUpEndsTheProcessAtOnce) {
    // Without that, the start-up would run to its end (seconds here) and only then stop.
    EXPECT_EXIT(
        {
            RunApp(Headless(100), [](engine::Engine&, RunContext&) {
                std::raise(SIGTERM);
                std::this_thread::sleep_for(std::chrono::seconds(5));
            });
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// Asks for `url` at its third frame, when the run is under way.
class HangingRequest : public engine::ComponentOf<HangingRequest> {
public:
    std::string url;
    void Update() override {
        // The counter makes this one request, not one a frame.
        if (++frames_ == 3) engine::Engine::Instance().GetService<engine::Http>().Get(url);
    }

private:
    int frames_ = 0;
};

// A headless frame waits for the HTTP answers in flight; a stop must not wait for their timeouts.
TEST(Runner, ATerminationEndsARunThatWaitsOnAHangingRequestAtOnce) {
    testsupport::LocalHttpServer server({200, "{}", false, true});  // never answers
    const auto started = std::chrono::steady_clock::now();
    std::thread terminator;
    const int code = RunApp(Headless(1000000), [&](engine::Engine& engine, RunContext&) {
        engine::HttpOptions patient;
        // Far longer than the 20 s allowed at the end, so a run that waited out the request would
        // fail.
        patient.totalTimeout = 120;
        engine.GetService<engine::Http>().SetOptions(patient);
        engine.GetScene().CreateObject("asks").AddComponent<HangingRequest>().url = server.Url("/getconfig/pubvendors");
        terminator = std::thread([] {
            // Half a second of real time lets the run get past its third frame and into the wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ::kill(::getpid(), SIGTERM);
        });
    });
    // Joined before the thread object is destroyed, which would otherwise end the program.
    terminator.join();
    // The shell's convention for a process ended by a signal: 128 + 15 = 143.
    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "waited for the request's timeout";
}

TEST(Runner, TheLogFileAndTheDataFolderHoldForTheRun) {
    Options options = Headless(1);
    options.logFile = TempPath("log.txt");
    options.dataDir = TempPath("data");
    std::string dataFolder;
    ASSERT_EQ(RunApp(options, [&](engine::Engine&, RunContext&) {
        // Read during the run, because the folder setting no longer holds once RunApp returns.
        dataFolder = engine::PersistentData::Directory();
        engine::Log::Info("scene composed");
    }), kExitOk);
    EXPECT_EQ(dataFolder, options.dataDir);
    EXPECT_NE(engine::PersistentData::Directory(), options.dataDir) << "the run's folder ends with the run";
    EXPECT_NE(ReadText(options.logFile).find("scene composed"), std::string::npos);
}

TEST(Runner, EndOfRunActionsRunAndAFailingOneFailsTheRun) {
    int calls = 0;
    // An action's return value decides the exit code: true keeps it at success, false turns it
    // into a failure. The final count shows that both actions ran once.
    EXPECT_EQ(RunApp(Headless(2), [&](engine::Engine&, RunContext& context) {
        context.atEnd.push_back([&] { ++calls; return true; });
    }), kExitOk);
    EXPECT_EQ(RunApp(Headless(2), [&](engine::Engine&, RunContext& context) {
        context.atEnd.push_back([&] { ++calls; return false; });
    }), kExitFailed);
    EXPECT_EQ(calls, 2);
}

TEST(Runner, BadOptionsExitWithCodeTwo) {
    // Bad values and unknown options give the same code, while --help counts as success.
    EXPECT_EQ(RunCommandLine({"--frames", "zero"}, ComposeSmallScene), kExitBadOptions);
    EXPECT_EQ(RunCommandLine({"--no-such-option"}, ComposeSmallScene), kExitBadOptions);
    EXPECT_EQ(RunCommandLine({"--help"}, ComposeSmallScene), kExitOk);
}

}  // namespace
