// List handlers over long lists: what a frame of flinging costs, how many row views live, the
// memory each row takes and how long building the list takes, for 1,000 to 100,000 rows. The
// goal for row views: at most the visible rows plus two, whatever the length. A frame here is
// the engine's frame plus building the UI draw list, as a windowed frame would.
// The fling of an empty list (0 rows) is the same scene without rows: the baseline.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "support/ListTestScene.h"
#include "ui/ExpandableListHandler.h"
#include "ui/RecyclableListHandler.h"

namespace {

using listtest::ListTestScene;
using namespace Tarnwick;

constexpr int kVisibleRows = static_cast<int>(listtest::kViewportHeight / listtest::kRowHeight) + 1;  // one straddling

std::size_t HeapBytes() { return mallinfo2().uordblks; }

std::vector<int> Numbers(int64_t count) {
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

template <class Row> struct ListKind;
template <> struct ListKind<listtest::RecordingRow> {
    using Handler = RecyclableListHandler<int>;
    static std::unique_ptr<Handler> Make(ListTestScene& scene, listtest::RecordingRow& row, int64_t rows) {
        return std::make_unique<Handler>(Numbers(rows), row, *scene.content, *scene.scroll);
    }
};
template <> struct ListKind<listtest::RecordingExpandableRow> {
    using Handler = ExpandableListHandler<int>;
    static std::unique_ptr<Handler> Make(ListTestScene& scene, listtest::RecordingExpandableRow& row, int64_t rows) {
        return std::make_unique<Handler>(Numbers(rows), row, *scene.content, *scene.scroll, 0.25f);
    }
};

/// Building the list: the placeholders, their layout and the first rows' views.
template <class Row> void BM_ListBuild(benchmark::State& state) {
    double bytesPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ListTestScene>();
        Row& row = scene->template AddTemplate<Row>();
        std::size_t before = HeapBytes();
        state.ResumeTiming();
        auto list = ListKind<Row>::Make(*scene, row, state.range(0));
        list->Setup();
        state.PauseTiming();
        bytesPerRow = static_cast<double>(HeapBytes() - before) / static_cast<double>(state.range(0));
        list.reset();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_row"] = bytesPerRow;
}

/// One frame while the list is being flung from end to end.
template <class Row> void BM_ListFlingFrame(benchmark::State& state) {
    ListTestScene scene;
    Row& row = scene.template AddTemplate<Row>();
    auto list = ListKind<Row>::Make(scene, row, state.range(0));
    list->Setup();
    scene.engine.RunFrame();
    float direction = 1;
    int viewsAlive = 0;
    for (auto _ : state) {
        if (scene.scroll->Velocity().y == 0) {  // stopped at an end: fling back
            scene.scroll->SetVelocity({0, direction * 30000});
            direction = -direction;
        }
        scene.engine.RunFrame();
        benchmark::DoNotOptimize(scene.Draw());
        viewsAlive = std::max(viewsAlive, list->ViewCount());
    }
    state.counters["views_alive_max"] = viewsAlive;
    state.counters["views_goal"] = kVisibleRows + 2;
    state.counters["views_made"] = scene.log->initialized;
}

}  // namespace

BENCHMARK_TEMPLATE(BM_ListBuild, listtest::RecordingRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_ListFlingFrame, listtest::RecordingRow)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ListBuild, listtest::RecordingExpandableRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_TEMPLATE(BM_ListFlingFrame, listtest::RecordingExpandableRow)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
