// GameManager: playing a level again. A restart plays the level being played from its first
// level object, the points of the attempt taken back. A replay plays an older level from the
// level list with the main game set aside: its level, level object, balls and ball-increase
// countdown are kept (and saved) as they were, the points scored in the replay are kept, and
// when the replayed level ends the game goes on where it was left.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

bool GameManager::RestartLevel() {
    if (!isLevelActive_ || isAnimating_ || !activeLevel_ || IsPlayingDaily()) return false;
    const int levelIndex = activeLevelIndex_;
    const std::int32_t points = levelScore_;
    std::optional<MainGameState> back = replayReturn_;
    replayReturn_.reset();  // Clear must not end the replay: its level starts again
    Clear();
    replayReturn_ = back;
    IncScore(-points);
    StartLevel(levelIndex, 0, numBallsTotal_);
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    return true;
}

void GameManager::ReplayLevel(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levelInfos.size())) return;
    if (IsPlayingDaily()) EndDaily();
    const MainGameState main = CurrentState();  // the main game, also when a replay runs
    Clear();
    if (levelIndex != main.activeLevelIndex) {
        replayReturn_ = main;
        activeLevelIndex_ = levelIndex;
    } else {
        // The level being played, from its start: a restart of it, the points its balls out
        // so far scored taken back.
        const std::int64_t ballsOut = std::int64_t{main.numBallsTotal} * main.activeLevelObjIndex + main.numBallsOut;
        IncScore(static_cast<int>(std::max<std::int64_t>(-ballsOut * levelInfos[static_cast<size_t>(levelIndex)].LevelNumber, INT32_MIN)));
    }
    numBallsOut_ = 0;
    StartLevel(activeLevelIndex_, 0, numBallsTotal_);
}

void GameManager::ResumeMainGame() {
    Clear();  // puts the main game back
    IncScore(0);
    StartLevel(activeLevelIndex_, activeLevelObjIndex_, numBallsTotal_ - numBallsOut_);
    // Set aside while its last ball dropped: play goes on as that drop's end would have it.
    if (numBallsTotal_ > 0 && numBallsOut_ >= numBallsTotal_) NextLevelObject();
}

}  // namespace Tarnwick::Spindrop
