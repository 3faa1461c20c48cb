/*
 * Plays the daily maze beside a running main game and checks that neither disturbs the other.
 * DailyScene builds a game from an optional save, attaches a DailyMaze with a fixed date and its
 * own level files, and reads sections back from the save file. Play sets the main game aside, and
 * closing the daily's popup or calling EndDaily brings it back. The tests therefore compare balls,
 * score, texts and saved sections before, during and after a daily.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/DailyMaze.h"
#include "game/GameTestScene.h"

namespace {

using namespace gametest;

/// A circle with every wall standing: no ball ever leaves.
const char* kClosedCircle = R"({"levelType": 0, "numInnerRings": 0, "numStraightWalls": 4})";

// The second of three levels, in its second maze, with 30 - 12 = 18 balls still inside.
const std::string kMainSave =
    R"({"game":{"activeLevelIndex":1,"activeLevelObjIndex":1,"numSpheresTotal":30,"numSpheresOut":12,"score":40,"numLevelsLeftTillBallIncrease":7}})";
// The "game" object of kMainSave as text. It is compared with a dump as a string, so the keys must
// stay in the order the game writes them.
const std::string kMainSection =
    R"({"activeLevelIndex":1,"activeLevelObjIndex":1,"numSpheresTotal":30,"numSpheresOut":12,"score":40,"numLevelsLeftTillBallIncrease":7})";

struct DailyScene {
    GameTestScene scene;
    GameManager* game = nullptr;
    DailyMaze* daily = nullptr;

    /// Three levels of two open circles, and a daily of `dailyFiles` on 2027-01-04.
    explicit DailyScene(const std::string& save, std::vector<std::string> dailyFiles = {kOpenCircle, kOpenCircle, kOpenCircle}) {
        scene.WriteLevel("levels/a", kOpenCircle);
        // The save has to be on disk before Build, because the game restores itself from it there.
        if (!save.empty()) scene.WriteSave(save);
        game = &scene.Build({{"levels/a", "levels/a"}, {"levels/a", "levels/a"}, {"levels/a", "levels/a"}});
        engine::SceneObject& o = scene.engine.GetScene().CreateObject("daily");
        // Kept inactive until game, today and stackFiles are set, so the component first becomes
        // active with all three in place.
        o.SetActive(false);
        daily = &o.AddComponent<DailyMaze>();
        daily->game = engine::Handle<GameManager>(game);
        // A fixed day keeps the results independent of the machine's clock.
        daily->today = CalendarDay::Parse("2027-01-04");
        // The list is captured by value: the component keeps this function after the constructor's
        // parameter is gone.
        daily->stackFiles = [dailyFiles](CalendarDay) { return dailyFiles; };
        o.SetActive(true);
        scene.Frames(1);
    }

    std::string SavedSection(const std::string& id) {
        // Saves are written in the background, so without this wait the read could meet the file
        // as it was before.
        SaveManager::Instance()->FinishBackgroundSave();
        engine::JsonNode saved = engine::JsonNode::Parse(engine::Files::Read(scene.data / "save.json").value_or(""));
        return saved.HasKey(id) ? saved[id].Dump() : "";
    }
    /// Runs until the daily's popup shows; false when it does not within `seconds`.
    bool PlayUntilPopup(double seconds = 30) {
        // Sixty frames make one second, so the default of 30 s allows 1800 frames.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (scene.dailyPopup->IsShowing()) return true;
            scene.Frames(1);
        }
        // Looks once more, since the popup may have opened in the very last frame.
        return scene.dailyPopup->IsShowing();
    }
};

// Follows one daily from start to close. The main game stands at level index 1 with 40 points. The
// daily has to start from zero with the same 30 balls, and closing it has to bring back every main
// value.
TEST(DailyMaze, PlayedAsideItLeavesTheMainGameAndItsSaveAsTheyWereAndSavesTheStreakAtOnce) {
    DailyScene s(kMainSave);
    GameManager& game = *s.game;
    int mainLevelsCompleted = 0;
    game.LevelCompleted.Add([&] { ++mainLevelsCompleted; });
    ASSERT_EQ(game.numBallsTotal() - game.numBallsOut(), 18);

    ASSERT_TRUE(s.daily->Play());
    EXPECT_TRUE(game.IsPlayingDaily());
    EXPECT_EQ(game.activeLevelObjIndex(), 0);
    EXPECT_EQ(game.numBallsTotal(), 30);
    EXPECT_EQ(game.numBallsOut(), 0);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(s.scene.levelText->GetText(), "DAILY");
    EXPECT_EQ(s.scene.scoreText->GetText(), "SCORE: 0");
    EXPECT_EQ(s.scene.NotchStates(), (std::vector<std::string>{"active", "ahead", "ahead"}));

    // A pause mid-daily saves the main game as it was set aside.
    s.scene.Frames(30);
    SaveManager::Instance()->OnApplicationPause(true);
    EXPECT_EQ(s.SavedSection("game"), kMainSection);

    ASSERT_TRUE(s.PlayUntilPopup());
    EXPECT_EQ(mainLevelsCompleted, 0) << "the main game's level completion (ball increase, interstitial) never ran";
    EXPECT_FALSE(s.scene.popup->IsShowing());
    EXPECT_EQ(s.daily->Streak(), 1);
    EXPECT_GT(game.score(), 0);
    EXPECT_EQ(s.scene.dailyPopup->levelNumberText->GetText(), "4 JAN 2027");
    EXPECT_EQ(s.scene.dailyPopup->scoreText->GetText(), "SCORE:  " + std::to_string(game.score()));
    EXPECT_EQ(s.scene.dailyPopup->ballIncreaseText->GetText(), "STREAK: 1 DAY");
    // Saved without waiting for a pause; the main game's section untouched.
    EXPECT_EQ(s.SavedSection("daily"), R"({"streak":1,"last_completed":"2027-01-04"})");
    // The game object holds the daily's score at this point, yet the file still has the main
    // game's 40 points.
    EXPECT_EQ(s.SavedSection("game"), kMainSection);

    int finished = 0;
    s.daily->Finished.Add([&] { ++finished; });
    // Closing the popup is what ends the daily: Finished fires once and the main game returns.
    s.scene.dailyPopup->Hide(false);
    s.scene.Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(game.IsPlayingDaily());
    EXPECT_EQ(game.activeLevelIndex(), 1);
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_EQ(game.numBallsTotal(), 30);
    EXPECT_EQ(game.numBallsOut(), 12);
    EXPECT_EQ(game.score(), 40);
    EXPECT_EQ(game.numLevelsLeftTillBallIncrease(), 7);
    // The balls come back as well as the numbers: 30 in total less 12 out leaves 18 in the maze.
    EXPECT_EQ(static_cast<int>(game.activeSpheres().size()), 18);
    EXPECT_EQ(s.scene.levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(s.scene.scoreText->GetText(), "SCORE: 40");
    EXPECT_EQ(s.SavedSection("game"), kMainSection);
    EXPECT_EQ(mainLevelsCompleted, 0);
}

TEST(DailyMaze, AMainBallDroppingWhenTheDailyStartsNeitherMovesTheDailyOnNorIsLost) {
    // No ball can leave a closed circle, so any movement seen in the daily would have to come from
    // the main game's drop.
    DailyScene s("", {kClosedCircle, kClosedCircle});
    GameManager& game = *s.game;
    // The main game's first maze empties; its last ball is on its way down.
    for (int frame = 0; frame < 600 && game.numBallsOut() < game.numBallsTotal(); ++frame) s.scene.Frames(1);
    ASSERT_EQ(game.numBallsOut(), game.numBallsTotal());
    ASSERT_EQ(game.activeLevelObjIndex(), 0);
    const int mainScore = game.score();

    ASSERT_TRUE(s.daily->Play());
    // 90 frames are 1.5 s, twice the length of a drop.
    s.scene.Frames(90);  // longer than a drop
    EXPECT_EQ(game.activeLevelObjIndex(), 0) << "the old drop's end moved the daily on";
    EXPECT_EQ(game.numBallsOut(), 0);
    EXPECT_FALSE(game.isAnimating());
    EXPECT_EQ(s.daily->Play(), true);
    EXPECT_EQ(game.activeLevelObjIndex(), 0) << "playing today's daily again leaves the one under way";

    game.EndDaily();
    // Back in the main game as the drop's end would have left it: its second maze, full of balls.
    EXPECT_FALSE(game.IsPlayingDaily());
    // All balls of the first maze were out when the daily began, so the main game resumes in the
    // second, with the stack still rising.
    EXPECT_EQ(game.activeLevelObjIndex(), 1);
    EXPECT_EQ(game.numBallsOut(), 0);
    EXPECT_EQ(game.score(), mainScore);
    EXPECT_TRUE(game.isAnimating());
    // A daily ended before its mazes are empty does not count for the streak.
    EXPECT_EQ(s.daily->Streak(), 0);
}

// Points fall by one for each full ten seconds and stop at 1. After 25 s a ball is worth 10 - 2 =
// 8. After 25 + 90 = 115 s the sum would be 10 - 11 = -1, and 1 is given.
TEST(DailyMaze, ADailyBallScoresTenLessOneForEveryTenSecondsInItsMaze) {
    DailyScene s("", {kClosedCircle});
    ASSERT_TRUE(s.daily->Play());
    EXPECT_EQ(s.game->BallPoints(), 10);
    s.scene.Frames(60 * 25);
    EXPECT_EQ(s.game->BallPoints(), 8);
    s.scene.Frames(60 * 90);
    EXPECT_EQ(s.game->BallPoints(), 1);
    s.game->EndDaily();
    // The same number by another rule: in the main game a ball is worth its level's number.
    EXPECT_EQ(s.game->BallPoints(), 1) << "the main game's level 1";
}

TEST(DailyMaze, WithoutAStackForTheDayNothingStartsAndTheMainGamePlaysOn) {
    // Neither an empty list nor a list with one unreadable file may start a daily, even when its
    // first file is good.
    for (const std::vector<std::string>& files : {std::vector<std::string>{}, std::vector<std::string>{kOpenCircle, "not a level"}}) {
        DailyScene s(kMainSave, files);
        EXPECT_FALSE(s.daily->Play());
        EXPECT_FALSE(s.game->IsPlayingDaily());
        EXPECT_EQ(s.game->numBallsTotal() - s.game->numBallsOut(), 18);
        EXPECT_EQ(s.scene.levelText->GetText(), "LEVEL 2");
    }
}

TEST(DailyMaze, ReadsItsSectionAndTakesNoMadeUpStreak) {
    struct Case {
        const char* name;
        std::string section;
        // The streak shown on that day, which can differ from the one stored: the run of 9 that
        // ended on 2026-12-31 shows 0 but stays 9 in the file.
        int streakOn0104;  // 2027-01-04
        std::string savedBack;
    } const cases[] = {
        {"yesterday's", R"({"streak":4,"last_completed":"2027-01-03"})", 4, R"({"streak":4,"last_completed":"2027-01-03"})"},
        {"with a forgiven day", R"({"streak":4,"last_completed":"2027-01-03","last_forgiven":"2027-01-01"})", 4,
         R"({"streak":4,"last_completed":"2027-01-03","last_forgiven":"2027-01-01"})"},
        {"a forgiven day after the last one", R"({"streak":4,"last_completed":"2027-01-02","last_forgiven":"2027-01-03"})", 4,
         R"({"streak":4,"last_completed":"2027-01-02"})"},
        {"broken two days ago", R"({"streak":9,"last_completed":"2026-12-31"})", 0, R"({"streak":9,"last_completed":"2026-12-31"})"},
        {"no date", R"({"streak":4})", 0, ""},
        {"not a date", R"({"streak":4,"last_completed":"yesterday"})", 0, ""},
        {"a negative count", R"({"streak":-3,"last_completed":"2027-01-03"})", 0, ""},
        {"a fraction", R"({"streak":2.5,"last_completed":"2027-01-03"})", 0, ""},
        {"longer than the days since 1970", R"({"streak":2147483647,"last_completed":"2027-01-03"})", 0, ""},
        {"not an object", R"([1,2])", 0, ""},
    };
    // Each section is loaded, shown and saved again. A section that makes no sense is dropped
    // whole, while a forgiven day later than the last completed one loses only that date and the
    // streak of 4 stays.
    for (const Case& c : cases) {
        DailyScene s(R"({"daily":)" + c.section + "}");
        EXPECT_EQ(s.daily->Streak(), c.streakOn0104) << c.name;
        SaveManager::Instance()->Save();
        // An empty savedBack stands for a section that is written but has no keys.
        EXPECT_EQ(s.SavedSection("daily"), c.savedBack.empty() ? "{}" : c.savedBack) << c.name;
    }
}

}  // namespace
