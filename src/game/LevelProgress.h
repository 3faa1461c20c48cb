#pragma once
// Which levels the player has reached and which ones were completed, for the level list: a
// saveable with the section "level_progress" of its own, beside the game controller's "game".
// A level is reached once it has been started (by playing on to it, or from the level list);
// every level up to the highest one reached can be played again from its start. A save made
// before this section existed counts the saved level as the highest reached and every level
// before it as completed, as play only moves forward.

#include <cstdint>
#include <set>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "persistence/ISaveable.h"

namespace Tarnwick::Spindrop {

class GameManager;

class LevelProgress : public engine::ComponentOf<LevelProgress>, public ISaveable {
public:
    /// The game controller whose levels are followed (editor-set).
    engine::Handle<GameManager> game;

    LevelProgress() = default;
    /// A copy follows the same controller and starts with nothing reached.
    LevelProgress(const LevelProgress& other) : engine::ComponentOf<LevelProgress>(other), ISaveable(other), game(other.game) {}

    /// The highest level number (1-based) reached so far.
    std::int32_t HighestLevelReached() const { return highestLevelReached_; }
    /// Whether level `levelNumber` (1-based) may be played again from its start.
    bool IsReached(std::int32_t levelNumber) const { return levelNumber >= 1 && levelNumber <= highestLevelReached_; }
    /// Whether level `levelNumber` was completed at least once.
    bool IsCompleted(std::int32_t levelNumber) const { return completedLevels_.count(levelNumber) > 0; }
    /// Whether any level was ever completed (false on a first start).
    bool AnyCompleted() const { return !completedLevels_.empty(); }

    std::string SaveId() const override { return "level_progress"; }
    SaveMap Save() const override;

    /// Registers with the save store and reads the section (or derives it from "game"), before
    /// anything can be saved: `game` is set before the component is created.
    void Awake() override;
    /// Follows the controller's level completions.
    void Start() override;
    /// Follows the level being played.
    void Update() override;
    void OnDestroy() override;

private:
    void Reach(std::int32_t levelNumber);
    void OnLevelCompleted();

    std::int32_t highestLevelReached_ = 1;
    std::set<std::int32_t> completedLevels_;
    std::uint64_t levelCompletedSubscription_ = 0;
};

}  // namespace Tarnwick::Spindrop
