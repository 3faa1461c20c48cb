// Save files as a start-up reads them: the save store reads the file and the game controller
// and the daily maze restore their sections, without a window. Whatever the file holds, the
// restored state lies in the ranges the game itself produces.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/scene/Engine.h"
#include "game/DailyMaze.h"
#include "game/GameManager.h"
#include "persistence/SaveManager.h"

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;

namespace {
std::string folder;

// The store saves again when the engine goes; that write (and its fsync) would cost more than
// the whole restore, and the file is made anew for the next input anyway.
class NoWrite : public engine::AtomicFileWriter {
protected:
    bool WriteAll(int, std::string_view, std::string& error) override {
        error = "not written while fuzzing";
        return false;
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "spindrop-fuzz-save-XXXXXX").string();
    fuzzsupport::Check(::mkdtemp(pattern.data()) != nullptr, "a data folder");
    folder = pattern;
    engine::PersistentData::SetDirectory(folder);
    engine::Resources::SetAssetsDirectory(SPINDROP_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    std::filesystem::remove_all(folder);  // also the files an unusable save was set aside as
    Check(engine::Files::Write(folder + "/save.json", std::string(reinterpret_cast<const char*>(data), size)), "the save is written");
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    scene.CreateObject("save").AddComponent<SaveManager>().SetFileWriter(std::make_shared<NoWrite>());
    engine::SceneObject& object = scene.CreateObject("game");
    object.SetActive(false);
    GameManager& game = object.AddComponent<GameManager>();
    game.levelInfos = {{{"levels/level01-1-circle"}, 0, {}},
                       {{"levels/level07-1-square", "levels/level07-2-circle"}, 0, {}},
                       {{"levels/level17-1-circle", "levels/level17-2-square", "levels/level17-3-triangle"}, 0, {}}};
    object.SetActive(true);  // wakes the controller: the save is read and restored
    DailyMaze& daily = scene.CreateObject("daily").AddComponent<DailyMaze>();
    const DailyStreak& streak = daily.StreakRecord();
    Check(streak.lastCompleted ? streak.streak >= 1 : streak.streak == 0, "a streak has a last day, and only then");
    Check(!streak.lastForgiven || (streak.lastCompleted && *streak.lastForgiven < *streak.lastCompleted), "a forgiven day before the last");
    Check(streak.Current(streak.lastCompleted.value_or(CalendarDay{}) + 1) == streak.streak, "the streak shows the day after");

    const int levels = static_cast<int>(game.levelInfos.size());
    Check(game.activeLevelIndex() >= 0 && game.activeLevelIndex() < levels, "the level index names a level");
    const int objects = static_cast<int>(game.levelInfos[static_cast<size_t>(game.activeLevelIndex())].levelFiles.size());
    Check(game.activeLevelObjIndex() >= 0 && game.activeLevelObjIndex() < objects, "the level object index names a level object");
    Check(game.numBallsTotal() >= 1 && game.numBallsTotal() <= std::max(game.maxNumBalls, game.startingBalls), "balls 1..maxNumBalls");
    Check(game.numBallsOut() >= 0 && game.numBallsOut() <= game.numBallsTotal(), "balls out 0..total");
    Check(game.score() >= 0, "the score is not negative");
    Check(game.numLevelsLeftTillBallIncrease() >= 0 && game.numLevelsLeftTillBallIncrease() <= game.numLevelsTillBallIncrease,
          "the ball countdown within its setting");
    game.IncScore(std::numeric_limits<std::int32_t>::max());
    Check(game.score() >= 0, "the score saturates");
    return 0;
}
