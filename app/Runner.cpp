/*
 * Runs the program from its arguments to its exit code. RunCommandLine deals with bad options and
 * --help, and RunApp then sets up the engine, with a window or headless, lets the composer fill
 * the scene and runs frames until a quit or a limit. The requested files are written while the
 * engine is still alive, and a failure there shows in the exit code. A missing display or a window
 * that fails to open only turns the run headless.
 */
#include "Runner.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/io/StateWriter.h"
#include "engine/physics/ColliderPointerReporter.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace Tarnwick::Spindrop {

namespace {

// With this step 600 frames make 10 seconds of game time.
constexpr float kHeadlessFixedDelta = 1.0f / 60.0f;

// The last stop signal not yet acted on, or 0 for none; the handler sets it and the frame loop
// takes it.
std::atomic<int> stopSignal{0};

// Only stores the number, since logging, allocating or touching the engine is not allowed in a
// signal handler.
extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

/// Ctrl+C and termination end a headless run the normal way: destroy hooks run, files get
/// written. (A window gets them from SDL as a quit event.)
class StopSignals {
public:
    // The reset comes before the handlers are installed: a signal left from an earlier run must
    // not end this one, and one arriving during the set-up must not be wiped out.
    StopSignals() {
        stopSignal = 0;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// Closes before testing the stream, because buffered text may fail to reach the disk only at that
// point. A file that could not be opened gives false too.
bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

bool RunIsOver(const engine::Engine& engine, const Options& options) {
    const engine::GameTime& t = engine.Time();
    if (options.frames && t.frameCount >= *options.frames) return true;
    // Added-up frame steps can fall just short of the limit through rounding; without the
    // tolerance, one second at 1/60 could take a 61st frame.
    if (options.seconds && t.time >= *options.seconds - 1e-6) return true;
    return false;
}

}  // namespace

// A variable that is set but empty counts as unset.
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::string DescribeRun(engine::Engine& engine) {
    engine::StateWriter out;
    out.BeginObject();
    out.Field("frame", engine.Time().frameCount);
    out.Field("time", engine.Time().time);
    engine.GetScene().Describe(out);
    out.EndObject();
    return out.Text() + "\n";
}

// Settings outside the engine come first, then the engine in a scope of its own, so that it is
// gone before the log file and data folder are reset.
int RunApp(const Options& options, const SceneComposer& compose) {
    if (!options.logFile.empty() && !engine::Log::SetFileSink(options.logFile)) {
        std::fprintf(stderr, "spindrop: cannot write the log file %s\n", options.logFile.c_str());
        return kExitBadOptions;
    }
    if (!options.dataDir.empty()) engine::PersistentData::SetDirectory(options.dataDir);
    int status = kExitOk;
    {
        engine::Engine engine;
        RunContext context{options, {}};

        // Starts as what was asked for and can only drop to false below, so the later steps test
        // this and not options.headless.
        bool windowed = !options.headless;
        if (windowed && !DisplayAvailable()) {
            engine::Log::Warning("No display (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
            windowed = false;
        }
        engine.GetService<engine::Screen>().SetSize(options.screenWidth, options.screenHeight);
        if (const auto& insets = options.safeArea)
            engine.GetService<engine::Screen>().SetSafeAreaInsets(insets->left, insets->right, insets->bottom, insets->top);
        if (windowed && !engine::OpenWindow(engine, {"Spindrop", options.screenWidth, options.screenHeight})) {
            engine::Log::Warning("The window could not be opened: running headless");
            windowed = false;
        }
        std::optional<StopSignals> stopSignals;
        if (!windowed) {
            // Also reached when opening the window failed, so the run goes on with a plain
            // renderer.
            engine.SetService<engine::Renderer>(std::make_unique<engine::Renderer>());
            stopSignals.emplace();
        }
        if (windowed) engine.GetService<engine::AudioService>().OpenDevice();  // headless runs stay mute
        if (options.fixedDelta)
            engine.SetFixedDelta(*options.fixedDelta);
        else if (!windowed)
            engine.SetFixedDelta(kHeadlessFixedDelta);  // reproducible, and no busy wall-clock frames

        engine.GetService<engine::ColliderPointerReporter>();
        compose(engine, context);
        while (!engine.QuitRequested() && !RunIsOver(engine, options)) {
            engine.RunFrame();
            // Looked at between frames, so the running frame is always finished. The exchange
            // takes the signal once, and the code follows the shell's custom: SIGINT (2) gives
            // 130, SIGTERM (15) gives 143.
            if (int signal = stopSignal.exchange(0)) engine.Quit(128 + signal);
        }

        // Every callback runs, even after one has failed.
        for (auto& finish : context.atEnd)
            if (!finish()) status = kExitFailed;
        if (!options.screenshotFile.empty() && !engine.GetService<engine::Renderer>().SaveScreenshot(options.screenshotFile))
            status = kExitFailed;
        if (!options.dumpSceneFile.empty()) {
            if (WriteFile(options.dumpSceneFile, DescribeRun(engine)))
                engine::Log::Info("Scene dump written to " + options.dumpSceneFile);
            else {
                engine::Log::Error("Scene dump " + options.dumpSceneFile + " not written: cannot write the file");
                status = kExitFailed;
            }
        }
        // A quit with an error code replaces a failure noted above, while a normal quit leaves
        // that failure standing.
        if (engine.QuitRequested() && engine.ExitCode() != kExitOk) status = engine.ExitCode();
    }  // the engine goes here: destroy hooks run before the log closes
    if (!options.logFile.empty()) engine::Log::SetFileSink("");
    if (!options.dataDir.empty()) engine::PersistentData::SetDirectory("");
    return status;
}

// Parsing finishes before help is considered, so "--help" together with an unknown option reports
// the error.
int RunCommandLine(const std::vector<std::string>& arguments, const SceneComposer& compose) {
    ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "spindrop: %s\nTry 'spindrop --help' for the options.\n", parsed.error.c_str());
        return kExitBadOptions;
    }
    if (parsed.options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return kExitOk;
    }
    return RunApp(parsed.options, compose);
}

}  // namespace Tarnwick::Spindrop
