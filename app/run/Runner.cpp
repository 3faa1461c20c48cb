#include "run/Runner.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/base/StopRequest.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/io/StateWriter.h"
#include "engine/physics/ColliderPointerReporter.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace Tarnwick::Spindrop {

namespace {

constexpr float kHeadlessFixedDelta = 1.0f / 60.0f;

std::atomic<int> stopSignal{0};
std::atomic<bool> framesRunning{false};

// Before the first frame has run there is nothing to save, and a long start-up must not keep a
// stop waiting: the signal then ends the process at once, as it would without a handler.
extern "C" void OnStopSignal(int signal) {
    if (!framesRunning) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
    engine::RequestStop();  // a frame waiting on the network gives up
}

/// Ctrl+C and termination end a headless run the normal way: destroy hooks run, files get
/// written. (A window gets them from SDL as a quit event.)
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        framesRunning = false;
        engine::ClearStopRequest();
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        engine::ClearStopRequest();  // the run it was for is over
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

/// Why the run could not deliver what was asked (a data folder it cannot write, an output file
/// in a folder that does not exist); "" when nothing stands in the way.
std::string CheckOutputs(const Options& options) {
    namespace fs = std::filesystem;
    for (const std::string* file : {&options.screenshotFile, &options.dumpSceneFile, &options.reportFile}) {
        if (file->empty()) continue;
        const fs::path folder = fs::path(*file).parent_path();
        std::error_code ec;
        if (!folder.empty() && !fs::is_directory(folder, ec)) return "the folder of " + *file + " does not exist";
    }
    if (options.dataDir.empty()) return {};
    std::string reason;
    if (!engine::Files::CreateDirectories(options.dataDir, &reason))
        return "the data folder " + options.dataDir + " cannot be made (" + reason + ")";
    // Only a write shows that the folder takes files (/proc is a folder too).
    std::string probe = options.dataDir + "/.write-check.XXXXXX";
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return "the data folder " + options.dataDir + " cannot be written (" + std::strerror(errno) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

bool RunIsOver(const engine::Engine& engine, const Options& options) {
    const engine::GameTime& t = engine.Time();
    if (options.frames && t.frameCount >= *options.frames) return true;
    if (options.seconds && t.time >= *options.seconds - 1e-6) return true;
    return false;
}

}  // namespace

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
    const auto* audio = engine.FindService<engine::AudioService>();
    out.Field("soundPaused", audio && audio->IsPaused());
    engine.GetScene().Describe(out);
    out.EndObject();
    return out.Text() + "\n";
}

int RunApp(const Options& options, const SceneComposer& compose) {
    if (!options.logFile.empty() && !engine::Log::SetFileSink(options.logFile)) {
        std::fprintf(stderr, "spindrop: cannot write the log file %s\n", options.logFile.c_str());
        return kExitBadOptions;
    }
    if (std::string problem = CheckOutputs(options); !problem.empty()) {
        std::fprintf(stderr, "spindrop: %s\n", problem.c_str());
        if (!options.logFile.empty()) engine::Log::SetFileSink("");
        return kExitBadOptions;
    }
    if (!options.dataDir.empty()) engine::PersistentData::SetDirectory(options.dataDir);
    int status = kExitOk;
    {
        engine::Engine engine;
        LineCounter lines;
        RunContext context{options, {}, &lines};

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
            engine.SetService<engine::Renderer>(std::make_unique<engine::Renderer>());
            stopSignals.emplace();
        }
        if (windowed) engine.GetService<engine::AudioService>().OpenDevice();  // headless runs stay mute
        if (options.fixedDelta)
            engine.SetFixedDelta(*options.fixedDelta);
        else if (!windowed)
            engine.SetFixedDelta(kHeadlessFixedDelta);  // reproducible, and no busy wall-clock frames
        if (!windowed) engine.SetLockstep(true);  // and the same on a loaded machine as on an idle one

        if (!windowed && !options.screenshotFile.empty()) {
            engine::Log::Error("Screenshot " + options.screenshotFile + " cannot be taken: headless runs draw nothing");
            engine.Quit(kExitBadOptions);
        }

        engine.GetService<engine::ColliderPointerReporter>();
        if (!engine.QuitRequested()) compose(engine, context);
        while (!engine.QuitRequested() && !RunIsOver(engine, options)) {
            engine.RunFrame();
            framesRunning = true;
            if (int signal = stopSignal.exchange(0)) engine.Quit(128 + signal);
        }

        for (auto& finish : context.atEnd)
            if (!finish()) status = kExitFailed;
        if (windowed && !options.screenshotFile.empty() && !engine.GetService<engine::Renderer>().SaveScreenshot(options.screenshotFile))
            status = kExitFailed;
        if (!options.dumpSceneFile.empty()) {
            if (WriteFile(options.dumpSceneFile, DescribeRun(engine)))
                engine::Log::Info("Scene dump written to " + options.dumpSceneFile);
            else {
                engine::Log::Error("Scene dump " + options.dumpSceneFile + " not written: cannot write the file");
                status = kExitFailed;
            }
        }
        if (engine.QuitRequested() && engine.ExitCode() != kExitOk) status = engine.ExitCode();
    }  // the engine goes here: destroy hooks run before the log closes
    if (!options.logFile.empty()) engine::Log::SetFileSink("");
    if (!options.dataDir.empty()) engine::PersistentData::SetDirectory("");
    return status;
}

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
