// Level build, the part that needs no scene: parsing the level files of one level and working
// out every wall piece's corners, then filling one mesh per piece. The scene objects and
// colliders that the level assembly adds come on top of these figures.
//
//   build/release/bench/bench_levels --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/render/Mesh.h"
#include "geometry/DesignerValues.h"
#include "geometry/LevelObjectGeometry.h"
#include "geometry/WallPieceMesh.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The level files of one level, as (name, text).
using LevelTexts = std::vector<std::pair<std::string, std::string>>;

struct Fixture {
    GeometrySettings settings;
    LevelTexts largestShipped;
    LevelTexts synthetic;
};

size_t CountPieces(const LevelTexts& level, const GeometrySettings& settings) {
    size_t pieces = 0;
    for (const auto& [name, text] : level) pieces += BuildLevelObjectGeometry(LevelData::FromText(name, text), settings).pieces.size();
    return pieces;
}

const Fixture& GetFixture() {
    static const Fixture fixture = [] {
        Fixture f;
        const std::string dir = SPINDROP_ASSETS_DIR "/levels/";
        BallSettings balls;
        std::string error;
        if (!ReadDesignerValues(engine::JsonNode::Parse(ReadFile(dir + "settings.json")), f.settings, balls, error))
            std::fprintf(stderr, "bench_levels: settings.json: %s\n", error.c_str());
        size_t most = 0;
        for (const auto& level : engine::JsonNode::Parse(ReadFile(dir + "levels.json"))["levelInfos"].Elements()) {
            LevelTexts texts;
            for (const auto& file : level.Elements()) texts.emplace_back(file.AsString(), ReadFile(dir + file.AsString()));
            const size_t pieces = CountPieces(texts, f.settings);
            if (pieces > most) {
                most = pieces;
                f.largestShipped = texts;
            }
        }
        // Three full mazes, nothing left out: about 1,500 pieces with the shipped settings.
        f.synthetic = {
            {"circle", R"({"levelType": 0, "numInnerRings": 5, "numStraightWalls": 12})"},
            {"square", R"({"levelType": 1, "gridMiddleSize": 4, "gridOuterSize": 5})"},
            {"triangle", R"({"levelType": 2, "innerTriangleSize": 5, "numOuterTriangles": 2})"},
        };
        return f;
    }();
    return fixture;
}

/// Parses the level's files and computes all its wall pieces; with `meshes`, also fills a mesh per piece.
void BuildLevel(benchmark::State& state, const LevelTexts& level, bool meshes) {
    const GeometrySettings& settings = GetFixture().settings;
    size_t pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        for (const auto& [name, text] : level) {
            const LevelObjectGeometry geometry = BuildLevelObjectGeometry(LevelData::FromText(name, text), settings);
            pieces += geometry.pieces.size();
            if (!meshes) {
                benchmark::DoNotOptimize(geometry.pieces.data());
                continue;
            }
            for (const auto& piece : geometry.pieces) {
                engine::Mesh mesh;
                SetupWallPieceMesh(mesh, piece.corners);
                benchmark::DoNotOptimize(mesh.Normals().data());
            }
        }
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["objects"] = static_cast<double>(level.size());
}

void BM_LargestShippedLevel_Pieces(benchmark::State& state) { BuildLevel(state, GetFixture().largestShipped, false); }
void BM_LargestShippedLevel_PiecesAndMeshes(benchmark::State& state) { BuildLevel(state, GetFixture().largestShipped, true); }
void BM_SyntheticThreeObjectLevel_Pieces(benchmark::State& state) { BuildLevel(state, GetFixture().synthetic, false); }
void BM_SyntheticThreeObjectLevel_PiecesAndMeshes(benchmark::State& state) { BuildLevel(state, GetFixture().synthetic, true); }

BENCHMARK(BM_LargestShippedLevel_Pieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestShippedLevel_PiecesAndMeshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyntheticThreeObjectLevel_Pieces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SyntheticThreeObjectLevel_PiecesAndMeshes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Tarnwick::Spindrop
