// The save store: one full save of the three sections the game writes (game, sound manager,
// ads manager), through the atomic file replacement, and the JSON text alone for comparison.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/JsonWriter.h"
#include "persistence/SaveManager.h"

namespace {

// Hands the store a fixed map, standing in for a part of the game that saves. Awake registers
// through SaveManager::Instance(), so the store has to exist before a Section is added. Save
// returns a copy of the map, and that copy is part of the measured time.
class Section : public engine::ComponentOf<Section>, public Tarnwick::ISaveable {
public:
    Section(std::string id, Tarnwick::SaveMap values) : id_(std::move(id)), values_(std::move(values)) {}
    void Awake() override { Tarnwick::SaveManager::Instance()->Register(*this); }
    std::string SaveId() const override { return id_; }
    Tarnwick::SaveMap Save() const override { return values_; }

private:
    std::string id_;
    Tarnwick::SaveMap values_;
};

const Tarnwick::SaveMap kGame{{"activeLevelIndex", 2}, {"activeLevelObjIndex", 1}, {"numSpheresTotal", 15},
                              {"numSpheresOut", 4}, {"score", 102}, {"numLevelsLeftTillBallIncrease", 8}};
const Tarnwick::SaveMap kSound{{"is_music_on", true}, {"is_sound_effects_on", false}};
const Tarnwick::SaveMap kAds{{"ads_removed", false}, {"consent_status", 1}};

// A scratch folder for the save file, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("SPINDROP_TEST_HOME");
        std::string pattern = (base && *base ? std::string(base) : std::filesystem::temp_directory_path().string()) +
                              "/spindrop-bench-XXXXXX";
        // mkdtemp makes only the last folder of the path, so the parents have to exist first.
        std::filesystem::create_directories(std::filesystem::path(pattern).parent_path());
        // mkdtemp writes the chosen name over the six X characters, hence a writable copy that
        // ends in a null character.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) path_ = name.data();
    }
    ~ScratchFolder() {
        // The error_code overload reports a failed removal instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

void BM_SaveThreeSections(benchmark::State& state) {
    // Declared first and so destroyed last: the folder outlives the engine, whose inner block ends
    // before the log and the data directory are changed back.
    ScratchFolder folder;
    engine::PersistentData::SetDirectory(folder.Path());
    engine::Log::SetStderrEnabled(false);
    {
        engine::Engine run;
        // The store goes in before the sections, which look it up as they wake.
        auto& store = run.GetScene().CreateObject("save-manager").AddComponent<Tarnwick::SaveManager>();
        run.GetScene().CreateObject("game").AddComponent<Section>("game", kGame);
        run.GetScene().CreateObject("sound").AddComponent<Section>("sound_manager", kSound);
        run.GetScene().CreateObject("ads").AddComponent<Section>("mobile_ads_manager", kAds);
        for (auto _ : state) store.Save();
    }
    engine::Log::SetStderrEnabled(true);
    engine::PersistentData::SetDirectory("");
}
BENCHMARK(BM_SaveThreeSections)->Unit(benchmark::kMicrosecond);

void BM_ConvertThreeSections(benchmark::State& state) {
    // Put together outside the loop, so that copying the three maps is not timed, only the
    // conversion to text.
    const Tarnwick::SaveValue file = Tarnwick::SaveMap{{"game", kGame}, {"sound_manager", kSound}, {"mobile_ads_manager", kAds}};
    for (auto _ : state) {
        std::string text = Tarnwick::ConvertToJsonString(file, false);
        // Keeps the optimizer from dropping a string that nothing reads.
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ConvertThreeSections);

}  // namespace
