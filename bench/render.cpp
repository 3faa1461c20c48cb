// Drawing the game: one frame of level 30 (its three mazes) with 150 balls in the turning first
// maze, in a window on software GL, at a size that takes fill rate out (90x160) and at a phone's
// (1080x1920). Counters: the draw calls the frame made, and the draws it would make with one
// per mesh and per UI batch (how the renderer drew before batching). Needs a display: run it
// under xvfb-run, e.g.
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/release/bench/bench_render

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "screens/AppScreens.h"
#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiDrawList.h"
#include "game/GameManager.h"
#include "ui/ScreenManager.h"

namespace {

using namespace Tarnwick::Spindrop;

/// Arguments: the window's width and height (pixels).
void BM_WindowFrame_Level30With150Balls(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("spindrop-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    engine::PersistentData::SetDirectory(dataDir.string());
    {
        GameConfig config;
        std::string error;
        if (!LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) std::abort();
        config.settings.startingBalls = 150;
        engine::Engine engine;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(width, height);
        if (!engine::OpenWindow(engine, {"bench", width, height, 4, false})) {
            state.SkipWithError("no window");
            return;
        }
        GameManager& game = ComposeGameScene(engine, config);
        engine.RunFrame();
        if (Tarnwick::ScreenManager* screens = Tarnwick::ScreenManager::Instance()) screens->Show(kGameScreenId);
        game.Clear();
        game.StartLevel(29, 0, 150);
        auto& input = engine.GetService<engine::Input>();
        float angle = 0;
        auto turn = [&] {
            angle += 4;
            float r = angle * engine::kDegToRad;
            input.InjectMouseMove({width * 0.5f + width * 0.35f * std::cos(r), height * 0.5f + width * 0.35f * std::sin(r)});
        };
        turn();
        input.InjectMouseButton(0, true);
        for (int i = 0; i < 60; ++i) {
            turn();
            engine.RunFrame();
        }
        for (auto _ : state) {
            turn();
            engine.RunFrame();
        }
        engine::RenderList list;
        list.Collect(engine.GetScene());
        engine::UiDrawList ui;
        engine.GetService<engine::UiLayer>().Build(ui, width, height);
        state.counters["drawCalls"] = engine.GetService<engine::Renderer>().LastFrameDrawCalls();
        state.counters["drawsOnePerMesh"] = static_cast<double>(list.meshes.size() + ui.batches.size() + list.cameras.size());
        state.counters["meshBatches"] = static_cast<double>(list.batches.size());
        state.counters["uiBatches"] = static_cast<double>(ui.batches.size());
        size_t instanced = 0;  // the balls: the batch of most instances
        for (const engine::MeshBatch& batch : list.batches) instanced = std::max(instanced, batch.instances.size());
        state.counters["ballsDrawn"] = static_cast<double>(instanced);
    }
    engine::PersistentData::SetDirectory("");
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_WindowFrame_Level30With150Balls)->Args({90, 160})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
