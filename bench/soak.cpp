// The long game: the autoplay bot plays four hours of game time headless, as
// `spindrop --headless --autoplay --seconds 14400` does, and the rate of each hour (simulated
// seconds per wall second) is reported beside the whole run's. The ball count grows with the
// levels, so later hours are the heavier ones. The levels, balls out, score and ball accounting
// are counters too: they must come out the same from run to run.
//
//   build/release/bench/bench_soak

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "AutoplayReport.h"
#include "GameRun.h"
#include "Runner.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {
namespace {

constexpr int kHours = 4;

/// Takes the wall clock at every whole hour of game time.
class HourClock : public engine::ComponentOf<HourClock> {
public:
    std::vector<double>* wallAtHour = nullptr;  ///< wall seconds since the start, one per hour passed
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    void Update() override {
        const double hours = engine::Engine::Instance().Time().time / 3600.0;
        if (wallAtHour && hours >= static_cast<double>(wallAtHour->size() + 1))
            wallAtHour->push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
};

void BM_Soak_FourHours(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("spindrop-soak-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = kHours * 3600.0;
        options.fixedDelta = 1.0f / 60.0f;
        options.dataDir = dataDir.string();
        std::vector<double> wallAtHour;
        int levels = 0, score = 0, balls = 0, violations = -1;
        long long ballsOut = 0;
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // not the progress lines
        int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
            ComposeGame(engine, context);
            engine.GetScene().CreateObject("hour-clock").AddComponent<HourClock>().wallAtHour = &wallAtHour;
            context.atEnd.push_back([&engine, &levels, &score, &balls, &violations, &ballsOut] {
                auto* report = engine.GetScene().FindObjectOfType<AutoplayReport>();
                GameManager* game = GameManager::Instance();
                if (!report || !game) return false;
                levels = report->LevelsCompleted();
                ballsOut = report->BallsOut();
                violations = report->AccountingViolations();
                score = game->score;
                balls = game->numBallsTotal;
                return true;
            });
        });
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        if (status != kExitOk || wallAtHour.size() < kHours) {
            state.SkipWithError("the soak run failed");
            break;
        }
        for (int h = 0; h < kHours; ++h) {
            double wall = wallAtHour[static_cast<size_t>(h)] - (h > 0 ? wallAtHour[static_cast<size_t>(h - 1)] : 0);
            state.counters["rateHour" + std::to_string(h + 1)] = 3600.0 / wall;
        }
        state.counters["rate"] = kHours * 3600.0 / wallAtHour.back();
        state.counters["levels"] = levels;
        state.counters["ballsOut"] = static_cast<double>(ballsOut);
        state.counters["score"] = score;
        state.counters["balls"] = balls;
        state.counters["violations"] = violations;
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_Soak_FourHours)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace Tarnwick::Spindrop
