/*
 * Keeps the highest level reached and the set of completed ones, and hands both to the save
 * manager. Awake loads the section or, without one, derives completions from the controller's
 * active level; afterwards Update raises the highest level from the active one, and the
 * LevelCompleted event fills the set.
 */
#include "game/LevelProgress.h"

#include <algorithm>

#include "game/GameManager.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

namespace {
constexpr const char* kHighestKey = "highest_level_reached";
constexpr const char* kCompletedKey = "completed_levels";
}  // namespace

void LevelProgress::Awake() {
    GameManager* controller = game.Get();
    SaveManager* store = SaveManager::Instance();
    if (store) store->Register(*this);
    engine::JsonNode saved = store ? store->LoadSave(*this) : engine::JsonNode();
    if (saved.IsObject()) {
        // A stored value below 1 is lifted to 1, so level 1 stays open.
        highestLevelReached_ = std::max(1, saved[kHighestKey].AsInt());
        for (const engine::JsonNode& level : saved[kCompletedKey].Elements())
            if (level.IsNumber() && level.AsInt() >= 1) completedLevels_.insert(level.AsInt());
    } else if (controller && controller->activeLevelIndex() >= 0 &&
               controller->activeLevelIndex() < static_cast<int>(controller->levelInfos.size())) {
        // Progress saved before this section existed: play only moves forward.
        const std::int32_t playing = controller->levelInfos[static_cast<std::size_t>(controller->activeLevelIndex())].LevelNumber;
        // Playing level 5 marks 1 to 4 as completed; the highest level is still 1 here and is
        // raised to 5 by the Update call in Start, once that level is active.
        for (std::int32_t level = 1; level < playing; ++level) completedLevels_.insert(level);
    }
}

void LevelProgress::Start() {
    if (GameManager* controller = game.Get()) {
        engine::Handle<LevelProgress> self(*this);
        levelCompletedSubscription_ = controller->LevelCompleted.Add([self] {
            if (LevelProgress* progress = self.Get()) progress->OnLevelCompleted();
        });
    }
    Update();
}

void LevelProgress::Update() {
    if (GameManager* controller = game.Get(); controller && controller->activeLevel()) Reach(controller->activeLevel()->LevelNumber);
}

void LevelProgress::OnDestroy() {
    if (GameManager* controller = game.Get(); controller && levelCompletedSubscription_)
        controller->LevelCompleted.Remove(levelCompletedSubscription_);
    // Zero stands for not subscribed, so a second call removes nothing.
    levelCompletedSubscription_ = 0;
}

// Replaying level 2 after reaching 7 leaves 7, so no level gets locked again.
void LevelProgress::Reach(std::int32_t levelNumber) { highestLevelReached_ = std::max(highestLevelReached_, levelNumber); }

void LevelProgress::OnLevelCompleted() {
    if (GameManager* controller = game.Get(); controller && controller->activeLevel()) {
        completedLevels_.insert(controller->activeLevel()->LevelNumber);
        Reach(controller->activeLevel()->LevelNumber);
    }
}

SaveMap LevelProgress::Save() const {
    SaveList completed;
    for (std::int32_t level : completedLevels_) completed.emplace_back(level);
    return SaveMap{{kHighestKey, highestLevelReached_}, {kCompletedKey, std::move(completed)}};
}

}  // namespace Tarnwick::Spindrop
