// The level list in a window: LEVELS on the home page opens it, a reached row expands to the
// picture of its first maze and PLAY, a locked row stays shut, and PLAY starts that level from
// its first maze on the game page. The screenshots (build/.../screenshots) are looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "run/GameRun.h"
#include "engine/io/PngFile.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "game/LevelListScreen.h"
#include "support/PixelCount.h"
#include "support/TempDirectory.h"
#include "ui/ScreenManager.h"

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;

namespace {

/// A game at level `level` (levels 1 and 2 completed) whose ads question was answered.
void WriteSave(const std::string& folder, int level = 3) {
    // `level` is 1-based while activeLevelIndex is 0-based, so level 3 is saved as index 2. The
    // completed list stays [1,2] whatever `level` is; for level 12 only highest_level_reached and
    // the active index move. The temporary stream closes at the end of the statement, so the save
    // is complete on disk before a run reads it.
    std::ofstream(folder + "/save.json")
        << R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false},)"
        << R"("game":{"activeLevelIndex":)" << level - 1
        << R"(,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,"score":30,"numLevelsLeftTillBallIncrease":8},)"
        << R"("mobile_ads_manager":{"ads_removed":false,"consent_status":1},)"
        << R"("level_progress":{"highest_level_reached":)" << level << R"(,"completed_levels":[1,2]}})";
}

// Null when the page is not in the scene, so callers test the result before using it.
LevelListScreen* List(engine::Engine& engine) {
    engine::SceneObject* page = engine.GetScene().Find("hud/levels-screen");
    return page ? page->GetComponent<LevelListScreen>() : nullptr;
}

// Turns a tap's name into the rect to press: "levels" is the home page's button, "row:N" the
// header of row N and "play:N" the PLAY button inside it. N counts from 0, so "row:1" is level 2.
// Null means there is nothing to tap for that row at present.
engine::RectTransform* Target(engine::Engine& engine, const std::string& what) {
    if (what == "levels") return engine.GetScene().Find("hud/home-screen/levels-button")->GetComponent<engine::RectTransform>();
    LevelListScreen* list = List(engine);
    int row = std::stoi(what.substr(what.find(':') + 1));
    auto* item = list && list->List() ? static_cast<LevelRow*>(list->List()->ItemAt(row)) : nullptr;
    if (!item) return nullptr;
    engine::Button* button = what.starts_with("row") ? item->headerButton.Get() : item->playButton.Get();
    return button ? button->GetComponent<engine::RectTransform>() : nullptr;
}

struct Outcome {
    std::string screen;
    // Starts at -2 because -1 is what the list reports with no row expanded; a run that never
    // found the list can thus be told from one whose rows are all shut.
    int expanded = -2;
    int levelIndex = -1;
    bool paused = false;  ///< game time stands still
    int firstRowShown = -1, lastRowShown = -1;  ///< the list's window of rows with views
};

/// Runs the game for `frames` frames, tapping `taps` (frame -> target) on the way.
Outcome RunGame(const std::string& folder, int frames, const std::map<int, std::string>& taps, const std::string& screenshot) {
    Options options;
    options.frames = static_cast<std::uint64_t>(frames);
    options.fixedDelta = 1.0f / 60;  // the page swipe and the row's growth take the same frames on any machine
    options.dataDir = folder;
    options.screenshotFile = screenshot;
    Outcome outcome;
    int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
        ComposeGame(engine, context);
        engine.FrameStarted().Add([&engine, taps] {
            int frame = static_cast<int>(engine.Time().frameCount) + 1;  // the frame about to run
            for (const auto& [at, what] : taps) {
                // A tap takes two frames: the button goes down on frame `at` and up on the next,
                // so {5, "levels"} presses on 5 and releases on 6. Keep taps at least two frames
                // apart, or one's press mixes with another's release.
                if (frame != at && frame != at + 1) continue;
                // Looked up again on both frames, so the pointer follows a row that has moved
                // while the page swipes or another row grows.
                engine::RectTransform* rect = Target(engine, what);
                if (!rect) continue;
                engine::Input& input = engine.GetService<engine::Input>();
                input.InjectMouseMove(rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr));
                input.InjectMouseButton(0, frame == at);
            }
        });
        // The outcome is read inside the run, while the scene and its singletons can still be
        // reached; only plain values are carried out of it.
        context.atEnd.push_back([&engine, &outcome] {
            outcome.screen = ScreenManager::Exists() ? ScreenManager::Instance()->CurrentScreenId() : "";
            if (LevelListScreen* list = List(engine); list && list->List()) {
                outcome.expanded = list->List()->ExpandedItemIndex();
                outcome.firstRowShown = list->List()->TopItemIndex();
                outcome.lastRowShown = list->List()->BottomItemIndex();
            }
            if (GameManager::Exists()) outcome.levelIndex = GameManager::Instance()->activeLevelIndex();
            outcome.paused = engine.GetService<engine::PhysicsWorld>().Paused();
            return true;
        });
    });
    EXPECT_EQ(status, kExitOk);
    return outcome;
}

TEST(LevelListWindow, OpensFromHomeExpandsAReachedRowAndPlaysItFromItsStart) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    std::filesystem::path shots = std::filesystem::path(SPINDROP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);

    // Each run gets its own folder and save, so progress written by one cannot change what the
    // next one starts from.
    testsupport::TempDirectory collapsed;
    WriteSave(collapsed.Path());
    Outcome list = RunGame(collapsed.Path(), 40, {{5, "levels"}}, (shots / "level-list.png").string());
    EXPECT_EQ(list.screen, "levels");
    EXPECT_EQ(list.expanded, -1);
    EXPECT_TRUE(list.paused) << "the game waits while the list is up";
    EXPECT_EQ(list.firstRowShown, 0) << "level 3 lies in the first screenful: the list stays at its top";

    testsupport::TempDirectory further;
    WriteSave(further.Path(), 12);
    Outcome scrolled = RunGame(further.Path(), 40, {{5, "levels"}}, (shots / "level-list-level-12.png").string());
    EXPECT_GT(scrolled.firstRowShown, 0) << "the list opens scrolled away from its top";
    // Level 12 is row 11. A first row between 1 and 10 with a last row of 11 or more puts it
    // inside the window with at least one row above it.
    EXPECT_LT(scrolled.firstRowShown, 11);
    EXPECT_GE(scrolled.lastRowShown, 11) << "the row of the level being played is in sight";

    testsupport::TempDirectory expanded;
    WriteSave(expanded.Path());
    // Row 5 is level 6, past the highest level reached, 3. Had its tap opened it, the expanded
    // index would no longer be 1.
    Outcome open = RunGame(expanded.Path(), 80, {{5, "levels"}, {30, "row:1"}, {34, "row:5"}}, (shots / "level-list-expanded.png").string());
    EXPECT_EQ(open.expanded, 1) << "level 2 is reached and opens; level 6 is locked";

    engine::PixelImage image;
    ASSERT_TRUE(engine::ReadPng((shots / "level-list-expanded.png").string(), image));
    EXPECT_GT(testsupport::CountNear(image, 0, 0, image.width, image.height, {0.91f, 0.89f, 0.84f}), 1000) << "the walls in the first maze's picture";

    testsupport::TempDirectory played;
    WriteSave(played.Path());
    // PLAY is tapped 30 frames after its row, which leaves the row half a second of game time to
    // grow and bring the button into place.
    Outcome play = RunGame(played.Path(), 90, {{5, "levels"}, {30, "row:1"}, {60, "play:1"}}, "");
    EXPECT_EQ(play.screen, "game");
    // The save starts at index 2, so 1 can only come from PLAY having switched the level.
    EXPECT_EQ(play.levelIndex, 1);
    EXPECT_FALSE(play.paused);
}

}  // namespace
