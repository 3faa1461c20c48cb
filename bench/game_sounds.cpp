// Start-up cost of synthesising the game's sounds.

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "game/GameSounds.h"

namespace {

// Times three argument-less sound makers, one whole call per iteration, each as its own benchmark
// so their costs can be told apart.
void BM_BallOutSound(benchmark::State& state) {
    // The result is otherwise unused, so DoNotOptimize keeps the compiler from discarding it and
    // the work behind it.
    for (auto _ : state) benchmark::DoNotOptimize(Tarnwick::Spindrop::MakeBallOutSound());
}
BENCHMARK(BM_BallOutSound)->Unit(benchmark::kMillisecond);

void BM_LevelCompleteSound(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tarnwick::Spindrop::MakeLevelCompleteSound());
}
BENCHMARK(BM_LevelCompleteSound)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Tarnwick::Spindrop::MakeMusicLoop());
}
// The unit only sets how times are reported, not how long the loop runs.
BENCHMARK(BM_MusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
