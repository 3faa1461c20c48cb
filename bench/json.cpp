// The JSON document tree on level files: parse a level's texts and read every value the level
// loader reads (shape, counts, removed-section lists).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

// A removed-section list of `pairs` row_column pairs spread over a rows x columns table.
std::string Sections(int pairs, int rows, int columns) {
    std::string list;
    for (int i = 0; i < pairs; ++i) {
        if (i) list += '_';
        list += std::to_string((i * 7) % rows) + "_" + std::to_string((i * 11) % columns);
    }
    return list;
}

// One level of three level objects, one of each shape, about the size designers make them.
std::vector<std::string> LevelTexts() {
    return {
        R"({"levelType":0,"numInnerRings":5,"numStraightWalls":24,"removedCircleSections":")" + Sections(40, 7, 24) +
            R"(","removedStraightSections":")" + Sections(60, 6, 24) + R"("})",
        R"({"levelType":1,"gridMiddleSize":2,"gridOuterSize":4,"removedVertSections":")" + Sections(50, 11, 11) +
            R"(","removedHorSections":")" + Sections(50, 11, 11) + R"("})",
        R"({"levelType":2,"innerTriangleSize":2,"numOuterTriangles":3,"removedLeftWalls":")" + Sections(30, 11, 11) +
            R"(","removedRightWalls":")" + Sections(30, 11, 11) + R"(","removedBottomWalls":")" + Sections(30, 11, 11) +
            R"("})"};
}

const char* const kKeys[] = {"numInnerRings", "numStraightWalls", "removedCircleSections", "removedStraightSections",
                             "gridMiddleSize", "gridOuterSize", "removedVertSections", "removedHorSections",
                             "innerTriangleSize", "numOuterTriangles", "removedLeftWalls", "removedRightWalls",
                             "removedBottomWalls"};

void BM_ParseLevelAndReadValues(benchmark::State& state) {
    const std::vector<std::string> texts = LevelTexts();
    std::size_t bytes = 0;
    for (const std::string& t : texts) bytes += t.size();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            engine::JsonNode file = engine::JsonNode::Parse(text);
            int type = file["levelType"].AsInt();
            benchmark::DoNotOptimize(type);
            for (const char* key : kKeys) {
                engine::JsonNode value = file[key];
                if (value.IsString()) {
                    std::string list = value.AsString();
                    benchmark::DoNotOptimize(list);
                } else {
                    int count = value.AsInt();
                    benchmark::DoNotOptimize(count);
                }
            }
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["level_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ParseLevelAndReadValues);

// One object of state.range(0) keys (a push message of many fields), parsed and every key read
// back once, as a reader of such a message does.
void BM_ParseObjectAndReadEveryKey(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    text += "}";
    for (auto _ : state) {
        engine::JsonNode file = engine::JsonNode::Parse(text);
        for (int i = 0; i < keys; ++i) benchmark::DoNotOptimize(file["k" + std::to_string(i)].IsString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseObjectAndReadEveryKey)->Arg(1000)->Arg(10000)->Arg(140000)->Unit(benchmark::kMillisecond);

}  // namespace
