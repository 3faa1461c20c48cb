// The long game: the autoplay bot plays four hours of game time headless, as
// `spindrop --headless --autoplay --seconds 14400` does, and the rate of each hour (simulated
// seconds per wall second, and per second of this process's processor time, which a busy
// machine disturbs less) is reported beside the whole run's. The ball count grows with the
// levels, so later hours are the heavier ones. The levels, balls out, score and ball accounting
// are counters too: they must come out the same from run to run.
//
//   build/release/bench/bench_soak

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bot/AutoplayReport.h"
#include "run/GameRun.h"
#include "run/Runner.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {
namespace {

constexpr int kHours = 4;

/// Processor seconds this process has used.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Wall and processor seconds at every whole hour of game time.
struct HourMarks {
    std::vector<double> wall, processor;  ///< since the start, one per hour passed
};

/// Takes the clocks at every whole hour of game time.
class HourClock : public engine::ComponentOf<HourClock> {
public:
    HourMarks* marks = nullptr;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    double processorAtStart = ProcessSeconds();

    void Update() override {
        const double hours = engine::Engine::Instance().Time().time / 3600.0;
        if (!marks || hours < static_cast<double>(marks->wall.size() + 1)) return;
        marks->wall.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        marks->processor.push_back(ProcessSeconds() - processorAtStart);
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
        HourMarks marks;
        int levels = 0, score = 0, balls = 0, violations = -1;
        long long ballsOut = 0;
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);  // not the progress lines
        int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
            ComposeGame(engine, context);
            engine.GetScene().CreateObject("hour-clock").AddComponent<HourClock>().marks = &marks;
            context.atEnd.push_back([&engine, &levels, &score, &balls, &violations, &ballsOut] {
                auto* report = engine.GetScene().FindObjectOfType<AutoplayReport>();
                GameManager* game = GameManager::Instance();
                if (!report || !game) return false;
                levels = report->LevelsCompleted();
                ballsOut = report->BallsOut();
                violations = report->AccountingViolations();
                score = game->score();
                balls = game->numBallsTotal();
                return true;
            });
        });
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
        if (status != kExitOk || marks.wall.size() < kHours) {
            state.SkipWithError("the soak run failed");
            break;
        }
        auto rates = [&](const std::vector<double>& clock, const std::string& name) {
            for (size_t h = 0; h < kHours; ++h)
                state.counters[name + "Hour" + std::to_string(h + 1)] = 3600.0 / (clock[h] - (h > 0 ? clock[h - 1] : 0));
            state.counters[name] = kHours * 3600.0 / clock[kHours - 1];
        };
        rates(marks.wall, "rate");
        rates(marks.processor, "cpuRate");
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
