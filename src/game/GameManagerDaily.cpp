// GameManager: the daily stack, played with the main game set aside. The daily never changes the
// main game's level, level object, balls, score or ball-increase countdown: they are kept aside
// while it runs, saved from there, and put back when it ends (Clear puts them back).
#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

GameManager::MainGameState GameManager::CurrentState() const {
    if (replayReturn_) {  // a replay adds its points to the main game and changes nothing else
        MainGameState main = *replayReturn_;
        main.score = score_;
        return main;
    }
    return {activeLevelIndex_, activeLevelObjIndex_, numBallsTotal_, numBallsOut_, score_, numLevelsLeftTillBallIncrease_};
}

void GameManager::SetState(const MainGameState& state) {
    activeLevelIndex_ = state.activeLevelIndex;
    activeLevelObjIndex_ = state.activeLevelObjIndex;
    numBallsTotal_ = state.numBallsTotal;
    numBallsOut_ = state.numBallsOut;
    score_ = state.score;
    numLevelsLeftTillBallIncrease_ = state.numLevelsLeftTillBallIncrease;
}

void GameManager::StartDaily(LevelInfo daily, int balls) {
    if (daily.LevelDatas.empty() || balls < 1) {
        engine::Log::Error("GameManager", "StartDaily: the daily has no level object or no balls");
        return;
    }
    if (IsPlayingDaily()) Clear();  // a daily already under way gives the main game back first
    const MainGameState main = CurrentState();
    Clear();
    mainGameAside_ = main;
    dailyLevel_ = std::move(daily);
    numBallsTotal_ = balls;
    score_ = 0;
    IncScore(0);
    PlayStack(dailyLevel_, 0, balls);
}

void GameManager::EndDaily() {
    if (mainGameAside_) ResumeMainGame();
}

void GameManager::CompleteDaily() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("level-complete");
    isLevelActive_ = false;
    DailyCompleted.Invoke();
}

int GameManager::BallPoints() const {
    if (!IsPlayingDaily()) return activeLevel_ ? activeLevel_->LevelNumber : 0;
    const double seconds = engine::Engine::Instance().Time().time - ballsPlacedAt_;
    return std::max(1, 10 - static_cast<int>(seconds / 10));
}

}  // namespace Tarnwick::Spindrop
