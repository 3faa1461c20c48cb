#pragma once
// Runs `spindrop`: sets up the engine (a window, or headless), lets a scene composer build the
// scene, steps frames until the run ends, then writes the screenshot and the scene dump.

#include <functional>
#include <string>
#include <vector>

#include "bot/LineCounter.h"
#include "run/Options.h"
#include "engine/scene/Engine.h"

namespace Tarnwick::Spindrop {

/// What a scene composer gets besides the engine, and what it hands back.
struct RunContext {
    const Options& options;
    /// Run after the last frame, before the screenshot and the dump; false marks the run failed.
    std::vector<std::function<bool()>> atEnd;
    /// Warning and error lines logged since the run began (nullptr: not counted).
    const LineCounter* earlyLines = nullptr;
};

/// Builds the scene of a run; asks Engine::Quit with an exit code when it cannot.
using SceneComposer = std::function<void(engine::Engine&, RunContext&)>;

/// Exit codes besides the one a scene asks for with Engine::Quit.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      ///< the screenshot or scene dump could not be written
inline constexpr int kExitBadOptions = 2;  ///< the command line is not understood

/// Parses the command line and runs; returns the process exit code.
int RunCommandLine(const std::vector<std::string>& arguments, const SceneComposer& compose);
/// Runs with parsed options; returns the process exit code.
int RunApp(const Options& options, const SceneComposer& compose);

/// The scene dump: {"frame": N, "time": T, "roots": [NODE, ...]}.
std::string DescribeRun(engine::Engine& engine);

/// Whether a display is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

}  // namespace Tarnwick::Spindrop
