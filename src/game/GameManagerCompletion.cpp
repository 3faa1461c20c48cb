// GameManager: the end of a level, the level-complete popup, the teardown and the next level.
#include <cstdint>

#include "ads/MobileAdsManager.h"
#include "audio/SoundManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/BallSetRules.h"
#include "game/GameManager.h"
#include "persistence/SaveManager.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {

void GameManager::ActiveLevelCompleted() {
    if (IsPlayingDaily()) {
        CompleteDaily();
        return;
    }
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play("level-complete");
    isLevelActive_ = false;
    if (replayReturn_) {
        // A replay moves neither the level reached nor the ball increase: its popup shows no
        // balls added, and closing it goes back to the main game.
        LevelCompleted.Invoke();
        if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
        if (PopupManager* popups = PopupManager::Instance())
            popups->Show("level_complete", PopupData{activeLevel_ ? activeLevel_->LevelNumber : 0, score_, 0},
                         [this](bool cancelled, const std::optional<PopupData>& outData) { OnLevelCompletePopupClosed(cancelled, outData); });
        return;
    }
    activeLevelIndex_ = levelInfos.empty() ? 0 : (activeLevelIndex_ + 1) % static_cast<std::int32_t>(levelInfos.size());
    activeLevelObjIndex_ = 0;
    numBallsOut_ = 0;
    BallIncrease increase = ApplyBallIncrease(numBallsTotal_, numLevelsLeftTillBallIncrease_, numLevelsTillBallIncrease,
                                              numBallsToIncrease, maxNumBalls);
    numBallsTotal_ = increase.numBallsTotal;
    numLevelsLeftTillBallIncrease_ = increase.numLevelsLeftTillBallIncrease;
    std::int32_t levelNumber = activeLevel_ ? activeLevel_->LevelNumber : 0;
    LevelCompleted.Invoke();
    // Saved as the next level's start: a kill while the popup shows loses nothing.
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    if (PopupManager* popups = PopupManager::Instance())
        popups->Show("level_complete", PopupData{levelNumber, score_, increase.extra},
                     [this](bool cancelled, const std::optional<PopupData>& outData) { OnLevelCompletePopupClosed(cancelled, outData); });
}

void GameManager::OnLevelCompletePopupClosed(bool, const std::optional<PopupData>&) {
    if (replayReturn_) {
        ResumeMainGame();
        return;
    }
    // Every numLevelsBetweenAds levels (counted by the next level's index, so a wrap to the first
    // level asks too). A game without an ads manager (tests, tools) plays on without ads.
    if (numLevelsBetweenAds > 0 && activeLevelIndex_ % numLevelsBetweenAds == 0)
        if (MobileAdsManager* ads = MobileAdsManager::Existing()) ads->ShowInterstitialAd();
    Clear();
    StartLevel(activeLevelIndex_, 0, numBallsTotal_);
}

void GameManager::Clear() {
    activeLevel_ = nullptr;
    if (spherePool_) spherePool_->ReturnAllObjectsToPool();  // first, so the balls outlive the stack
    activeSpheres_.clear();
    if (engine::SceneObject* stack = activeLevelContainer_.Get()) engine::Engine::Instance().GetScene().Destroy(*stack);
    activeLevelContainer_.Reset();
    activeLevelObjs_.clear();
    isAnimating_ = false;  // a transition cut short (the level list, the daily) must not move the next stack
    activeLevelObjIndex_ = 0;
    numBallsOut_ = 0;
    if (mainGameAside_) {
        SetState(*mainGameAside_);
        mainGameAside_.reset();
    }
    if (replayReturn_) {
        SetState(CurrentState());
        replayReturn_.reset();
    }
}

}  // namespace Tarnwick::Spindrop
