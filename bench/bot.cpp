// The autoplay bot's planner on the shipped levels: making a level object's guide, one plan
// (the search the bot runs with its own settings) from balls all over the maze with gravity in
// every direction, and the way out of a ball anywhere it can be in the maze, as the bot asks
// for every ball every frame.
//
//   build/release/bench/bench_bot --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bot/MazeGuide.h"
#include "engine/io/Json.h"
#include "geometry/DesignerValues.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {
namespace {

using engine::Vector2;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// One shipped level object with its guide and places to ask about.
struct GuidedObject {
    LevelObjectGeometry geometry;
    std::unique_ptr<MazeGuide> guide;
    /// Places on a lattice over the turning circle that have a way out: in the open, and
    /// against or a little into walls, where a ball pressed by its neighbours can be.
    std::vector<Vector2> rolling;
};

struct Fixture {
    float ballDiameter = 0;
    std::vector<GuidedObject> objects;
};

const Fixture& GetFixture() {
    static const Fixture fixture = [] {
        Fixture f;
        const std::string dir = SPINDROP_ASSETS_DIR "/levels/";
        GeometrySettings settings;
        BallSettings balls;
        std::string error;
        if (!ReadDesignerValues(engine::JsonNode::Parse(ReadFile(dir + "settings.json")), settings, balls, error))
            std::fprintf(stderr, "bench_bot: settings.json: %s\n", error.c_str());
        f.ballDiameter = balls.ballDiameter;
        for (const auto& level : engine::JsonNode::Parse(ReadFile(dir + "levels.json"))["levelInfos"].Elements())
            for (const auto& file : level.Elements()) {
                GuidedObject o;
                o.geometry = BuildLevelObjectGeometry(LevelData::FromText(file.AsString(), ReadFile(dir + file.AsString())), settings);
                o.guide = std::make_unique<MazeGuide>(o.geometry, f.ballDiameter);
                // A spacing of a little over a ball, off the grid's lattice: about as many
                // places in walls, against them and in the open as the maze has.
                const float radius = o.geometry.TurningRadius(), spacing = f.ballDiameter * 1.37f;
                for (float y = -radius; y <= radius; y += spacing)
                    for (float x = -radius; x <= radius; x += spacing) {
                        if (x * x + y * y > radius * radius) continue;
                        if (o.guide->DistanceOut({x, y})) o.rolling.push_back({x, y});
                    }
                f.objects.push_back(std::move(o));
            }
        return f;
    }();
    return fixture;
}

void BM_GuideEveryShippedLevelObject(benchmark::State& state) {
    const Fixture& f = GetFixture();
    for (auto _ : state)
        for (const GuidedObject& o : f.objects) {
            const MazeGuide guide(o.geometry, f.ballDiameter);
            benchmark::DoNotOptimize(&guide);
        }
    state.counters["objects"] = static_cast<double>(f.objects.size());
}

/// Per iteration, four plans in every shipped level object, from rolling places spread over
/// it, each with gravity another way.
void BM_BestPlan(benchmark::State& state) {
    const Fixture& f = GetFixture();
    MazeGuide::Search search;  // the bot's settings: 5 degree steps at 45 deg/s, balls at 3 units/s
    search.stepDegrees = 5;
    search.rollPerStep = 3.0f * 5 / 45;
    search.budget = 3000;
    search.costPerStep = 0.01f;
    constexpr size_t kPlansPerObject = 4;
    size_t plans = 0, steps = 0;
    for (auto _ : state) {
        plans = steps = 0;
        for (const GuidedObject& o : f.objects)
            for (size_t k = 0; k < kPlansPerObject && k < o.rolling.size(); ++k) {
                const Vector2 from = o.rolling[k * o.rolling.size() / kPlansPerObject];
                const float angle = static_cast<float>(plans) * 37.0f * engine::kDegToRad;
                const auto plan = o.guide->BestPlan(from, {std::cos(angle), std::sin(angle)}, search);
                ++plans;
                if (plan) steps += plan->steps.size();
                benchmark::DoNotOptimize(plan);
            }
    }
    state.counters["perPlan"] = benchmark::Counter(static_cast<double>(plans), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["stepsPerPlan"] = plans ? static_cast<double>(steps) / static_cast<double>(plans) : 0;
}

/// Per iteration, the way out of every rolling place of every shipped level object.
void BM_DistanceOut(benchmark::State& state) {
    const Fixture& f = GetFixture();
    size_t asked = 0;
    for (auto _ : state) {
        asked = 0;
        for (const GuidedObject& o : f.objects)
            for (const Vector2 p : o.rolling) {
                benchmark::DoNotOptimize(o.guide->DistanceOut(p));
                ++asked;
            }
    }
    state.counters["perPlace"] = benchmark::Counter(static_cast<double>(asked), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GuideEveryShippedLevelObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BestPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceOut)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Tarnwick::Spindrop
