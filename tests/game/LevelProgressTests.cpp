/*
 * Checks how LevelProgress records reached and completed levels, and how that record passes
 * through the save file. Each test writes its level and any save to disk first, builds the
 * controller, adds the component and runs a frame before looking at it. Progress counts levels
 * from 1 and the controller from 0, so activeLevelIndex 2 means level 3.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/GameTestScene.h"
#include "game/LevelProgress.h"

namespace {

using namespace gametest;

// The component as the game makes it: `game` is set before it is created.
LevelProgress& AddProgress(GameTestScene& scene, GameManager& controller) {
    engine::SceneObject& object = scene.engine.GetScene().CreateObject("progress");
    // Keeps the component from starting inside AddComponent; it starts at SetActive(true), when
    // `game` already points at the controller.
    object.SetActive(false);
    auto& progress = object.AddComponent<LevelProgress>();
    progress.game = engine::Handle<GameManager>(controller);
    object.SetActive(true);
    return progress;
}

struct ProgressCase {
    const char* name;
    std::string save;
    int highest;
    std::set<int> completed;
};

TEST(LevelProgress, ReadsItsSectionOrDerivesItFromAnOlderSaveAndLeavesTheGameSectionAsItWas) {
    const std::string game = R"("game": {"activeLevelIndex": 2, "activeLevelObjIndex": 0, "numSpheresTotal": 15, "numSpheresOut": 0, "score": 40, "numLevelsLeftTillBallIncrease": 7})";
    const ProgressCase cases[] = {
        {"a save from before the section", "{" + game + "}", 3, {1, 2}},
        {"a level played again from the list", "{" + game + R"(, "level_progress": {"highest_level_reached": 4, "completed_levels": [1, 2, 3]}})",
         4, {1, 2, 3}},
    };
    // In the first case index 2 gives level 3 as the highest and levels 1 and 2 as completed. In
    // the second the section's own 4 and 1 to 3 win over the same index.
    for (const ProgressCase& c : cases) {
        GameTestScene scene;
        scene.WriteLevel("levels/a", kOpenCircle);
        scene.WriteSave(c.save);
        GameManager& controller = scene.Build({{"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/a"}});
        LevelProgress& progress = AddProgress(scene, controller);
        scene.Frames(1);
        EXPECT_EQ(progress.HighestLevelReached(), c.highest) << c.name;
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(progress.IsCompleted(level), c.completed.count(level) > 0) << c.name << " level " << level;
            EXPECT_EQ(progress.IsReached(level), level <= c.highest) << c.name << " level " << level;
        }
        SaveManager::Instance()->Save();
        engine::JsonNode saved = engine::JsonNode::Parse(engine::Files::Read(scene.data / "save.json").value_or(""));
        // Both sides go through Parse and Dump, so the spacing of the text does not count.
        EXPECT_EQ(saved["game"].Dump(), engine::JsonNode::Parse("{" + game + "}")["game"].Dump()) << c.name;
        EXPECT_EQ(saved["level_progress"]["highest_level_reached"].AsInt(), c.highest) << c.name;
        EXPECT_EQ(saved["level_progress"]["completed_levels"].Count(), c.completed.size()) << c.name;
    }
}

TEST(LevelProgress, ACompletedLevelCountsAndTheNextOneIsReachedWhenItStarts) {
    GameTestScene scene;
    scene.WriteLevel("levels/a", kOpenCircle);
    GameManager& controller = scene.Build({{"levels/a"}, {"levels/a"}, {"levels/a"}});
    LevelProgress& progress = AddProgress(scene, controller);
    scene.Frames(1);
    EXPECT_EQ(progress.HighestLevelReached(), 1);
    controller.ActiveLevelCompleted();
    EXPECT_TRUE(progress.IsCompleted(1));
    EXPECT_FALSE(progress.IsReached(2));
    controller.Clear();
    ASSERT_EQ(controller.activeLevelIndex(), 1);  // a completed level already points at the next
    // Index 1 is level 2, which counts as reached only from here, not from the completion of level
    // 1.
    controller.StartLevel(1);
    scene.Frames(1);
    EXPECT_TRUE(progress.IsReached(2));
    EXPECT_FALSE(progress.IsCompleted(2));
}

// A save taken while the last ball of a maze drops completes that maze at start-up, and the
// save this makes at once must already hold the progress: a kill right after it keeps it.
TEST(LevelProgress, TheSaveMadeAtStartUpByAResumedLastDropHoldsTheProgress) {
    GameTestScene scene;
    scene.WriteLevel("levels/a", kOpenCircle);
    const std::string progressSection = R"({"highest_level_reached":5,"completed_levels":[1,2,3,4]})";
    // Index 3 is level 4, with all 15 spheres out. That level is already in the completed list and
    // the highest is already 5, so completing it again must leave the section unchanged.
    const std::string save = R"({"game": {"activeLevelIndex": 3, "activeLevelObjIndex": 0, "numSpheresTotal": 15, "numSpheresOut": 15,)"
                             R"( "score": 40, "numLevelsLeftTillBallIncrease": 7}, "level_progress":)" + progressSection + "}";
    scene.WriteSave(save);
    GameManager& controller = scene.Build({{"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/a"}, {"levels/a"}});
    AddProgress(scene, controller);
    scene.Frames(1);
    // The save runs in the background, so it must be finished before the file is read.
    SaveManager::Instance()->FinishBackgroundSave();
    const std::string written = engine::Files::Read(scene.data / "save.json").value_or("");
    // Without this check the next one would pass on an untouched file, since the input holds the
    // same section.
    EXPECT_NE(written, save);  // saved at start-up
    EXPECT_NE(written.find(R"("level_progress":)" + progressSection), std::string::npos) << written;
}

}  // namespace
