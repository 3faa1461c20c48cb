// The game as it runs: building a level's stack (the largest shipped level, and a synthetic
// three-object level of about 1,500 wall pieces) and one steady 60 Hz frame of the whole game
// with 150 balls rolling in a closed circle maze while it turns, and while it stands still.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "screens/AppScreens.h"
#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"
#include "geometry/LevelObjectGeometry.h"
#include "ui/ScreenManager.h"

namespace {

using namespace Tarnwick::Spindrop;

/// A headless game on the shipped config, with no save file to read; `levels` and
/// `startingBalls` replace the config's when given.
class BenchGame {
public:
    explicit BenchGame(const std::vector<std::vector<std::string>>& levels = {}, int startingBalls = 0) {
        dataDir_ = std::filesystem::temp_directory_path() / ("spindrop-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir_);
        engine::PersistentData::SetDirectory(dataDir_.string());
        std::string error;
        if (!LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) std::abort();
        if (!levels.empty()) config.levelInfos = levels;
        if (startingBalls > 0) config.settings.startingBalls = startingBalls;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(540, 960);
        game = &ComposeGameScene(engine, config);
        engine.RunFrame();
        // Past the home page, on which game time stands still.
        if (Tarnwick::ScreenManager* screens = Tarnwick::ScreenManager::Instance()) screens->Show(kGameScreenId);
        engine.RunFrame();
    }
    ~BenchGame() {
        engine::PersistentData::SetDirectory("");
        std::filesystem::remove_all(dataDir_);
    }

    GameConfig config;
    engine::Engine engine;
    GameManager* game = nullptr;

private:
    std::filesystem::path dataDir_;
};

/// Index of the shipped level with the most wall pieces.
int LargestLevel(const GameConfig& config) {
    int best = 0;
    size_t bestPieces = 0;
    for (size_t i = 0; i < config.levelInfos.size(); ++i) {
        size_t pieces = 0;
        for (const std::string& file : config.levelInfos[i]) {
            LevelData data = LevelData::FromFile(engine::Resources::TextResourcePath(file));
            pieces += BuildLevelObjectGeometry(data, config.settings).pieces.size();
        }
        if (pieces > bestPieces) {
            bestPieces = pieces;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void BuildLevel(benchmark::State& state, BenchGame& bench, int levelIndex) {
    GameManager& game = *bench.game;
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Clear();
        bench.engine.GetScene().ProcessDestroyQueue();
        state.ResumeTiming();
        game.StartLevel(levelIndex, 0, game.numBallsTotal());
        state.PauseTiming();
        std::vector<engine::MeshHolder*> holders;
        game.activeLevelContainer()->GetComponentsInChildren<engine::MeshHolder>(holders);
        pieces = holders.size();
        state.ResumeTiming();
    }
    state.counters["wallPieces"] = static_cast<double>(pieces);
}

void BM_LevelBuild_LargestShippedLevel(benchmark::State& state) {
    BenchGame bench;
    BuildLevel(state, bench, LargestLevel(bench.config));
}
BENCHMARK(BM_LevelBuild_LargestShippedLevel)->Unit(benchmark::kMillisecond);

/// A circle maze of 2 inner rings and 12 sections with nothing left out (516 pieces): no ball
/// gets out of it. The level file lives as long as the object.
class ClosedCircleLevel {
public:
    ClosedCircleLevel() {
        std::ofstream(file_) << R"({"levelType": 0, "numInnerRings": 2, "numStraightWalls": 12})";
        name = std::filesystem::relative(std::filesystem::path(file_).replace_extension(), engine::Resources::AssetsDirectory()).string();
    }
    ~ClosedCircleLevel() { std::filesystem::remove(file_); }
    std::string name;  ///< as a level list names it

private:
    std::filesystem::path file_ = std::filesystem::temp_directory_path() / ("spindrop-bench-closed-" + std::to_string(::getpid()) + ".json");
};

void BM_LevelBuild_ThreeObjectsOf500Pieces(benchmark::State& state) {
    ClosedCircleLevel level;
    BenchGame bench({{level.name, level.name, level.name}});
    BuildLevel(state, bench, 0);
}
BENCHMARK(BM_LevelBuild_ThreeObjectsOf500Pieces)->Unit(benchmark::kMillisecond);

/// Argument: the finger's turn per frame (degrees; 4 is 240 degrees per second, 0 a still maze,
/// in which the settled balls rest). The maze is closed, so all 150 balls stay in it however
/// long the benchmark runs.
void BM_GameFrame_150BallsTurningCircle(benchmark::State& state) {
    const float turn = static_cast<float>(state.range(0));
    ClosedCircleLevel level;
    BenchGame bench({{level.name}}, 150);
    GameManager& game = *bench.game;
    game.Clear();
    game.StartLevel(0, 0, 150);
    auto& input = bench.engine.GetService<engine::Input>();
    float angle = 0;
    auto finger = [&] {
        float r = angle * engine::kDegToRad;
        input.InjectMouseMove({270 + 200 * std::cos(r), 480 + 200 * std::sin(r)});
    };
    finger();
    input.InjectMouseButton(0, true);
    for (int i = 0; i < 60; ++i) {  // let the block of balls settle first
        angle += turn;
        finger();
        bench.engine.RunFrame();
    }
    for (auto _ : state) {
        angle += turn;
        finger();
        bench.engine.RunFrame();
    }
    state.counters["ballsInside"] = static_cast<double>(game.numBallsTotal() - game.numBallsOut());
    auto& physics = bench.engine.GetService<engine::PhysicsWorld>();
    state.counters["substeps"] = static_cast<double>(physics.LastSubstepCount());
    int resting = 0;
    for (engine::Rigidbody* body : bench.engine.GetScene().FindObjectsOfType<engine::Rigidbody>()) resting += physics.IsResting(*body);
    state.counters["ballsResting"] = resting;
}
BENCHMARK(BM_GameFrame_150BallsTurningCircle)->ArgName("degreesPerFrame")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
