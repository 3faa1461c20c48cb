// Start-up: from an empty engine to the end of the game's first frame, headless (as
// `spindrop --headless` starts, a fresh data folder each time). What happens after the first
// frame, and the run's end, are not timed.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "GameRun.h"
#include "Runner.h"
#include "engine/io/PersistentData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace Tarnwick::Spindrop {
namespace {

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("spindrop-start-" + std::to_string(::getpid()));
    Options options;
    options.headless = true;
    options.consentEndpoint = "http://127.0.0.1:9";  // nothing answers: no outside server
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::PersistentData::SetDirectory(dataDir.string());
        state.ResumeTiming();
        {
            auto engine = std::make_unique<engine::Engine>();
            engine->SetFixedDelta(1.0f / 60.0f);
            engine->SetLockstep(true);
            engine->SetService<engine::Renderer>(std::make_unique<engine::Renderer>());
            RunContext context{options, {}, nullptr};
            ComposeGame(*engine, context);
            engine->RunFrame();
            state.PauseTiming();
            engine.reset();
            state.ResumeTiming();
        }
    }
    engine::PersistentData::SetDirectory("");
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace Tarnwick::Spindrop
