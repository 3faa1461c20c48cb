// GameManager: the save section "game" and the restore of a saved game at start-up.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/io/Json.h"
#include "game/GameManager.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

namespace {
// A saved value quoted in a warning: the file is outside input, the line stays short.
constexpr std::size_t kMaxLoggedValue = 40;
}  // namespace

const GameManager::SaveKey GameManager::kSaveKeys[6] = {
    {"activeLevelIndex", &MainGameState::activeLevelIndex},
    {"activeLevelObjIndex", &MainGameState::activeLevelObjIndex},
    {"numSpheresTotal", &MainGameState::numBallsTotal},
    {"numSpheresOut", &MainGameState::numBallsOut},
    {"score", &MainGameState::score},
    {"numLevelsLeftTillBallIncrease", &MainGameState::numLevelsLeftTillBallIncrease}};

SaveMap GameManager::Save() const {
    // While the daily is played, the main game's progress is saved as it was set aside.
    const MainGameState main = mainGameAside_ ? *mainGameAside_ : CurrentState();
    SaveMap section;
    for (const SaveKey& field : kSaveKeys) section.Add(field.key, main.*field.value);
    return section;
}

bool GameManager::LoadSave() {
    SaveManager* store = SaveManager::Instance();
    if (!store) return false;
    engine::JsonNode saved = store->LoadSave(*this);
    if (!saved) return false;
    MainGameState restored;
    std::vector<std::string> missing;
    for (const SaveKey& field : kSaveKeys) {
        // Only a whole number that fits is taken: a string, a fraction or a huge number would
        // otherwise be read as 0 or as a clamped value that no game produced.
        std::optional<std::int32_t> value = saved[field.key].ExactInt();
        if (!saved.HasKey(field.key))
            missing.push_back(field.key);
        else if (!value)
            missing.push_back(std::string(field.key) + " (" + engine::PrintableText(saved[field.key].Dump(), kMaxLoggedValue) +
                              " is not a 32-bit integer)");
        restored.*field.value = value.value_or(0);
    }
    SetState(restored);
    if (!missing.empty()) {
        std::string list;
        for (auto& k : missing) list += (list.empty() ? "" : ", ") + k;
        engine::Log::Warning("GameManager", "the saved game lacks " + list + "; those read as 0");
    }
    return true;
}

// The rest of the controller expects consistent values; a save from another level list, an
// edited file or a save taken mid-drop is brought to the nearest state that can be played, and
// every count to the range the game itself produces (a huge ball count would take start-up down).
void GameManager::MakeRestoredStateConsistent() {
    std::vector<std::string> changes;
    auto clamp = [&](const char* key, std::int32_t& value, std::int32_t low, std::int32_t high, std::int32_t fallback) {
        if (value >= low && value <= high) return;
        changes.push_back(std::string(key) + " " + std::to_string(value) + " -> " + std::to_string(fallback));
        value = fallback;
    };
    const int levels = static_cast<int>(levelInfos.size());
    if (levels > 0 && (activeLevelIndex_ < 0 || activeLevelIndex_ >= levels)) {
        clamp("activeLevelIndex", activeLevelIndex_, 0, levels - 1, 0);
        activeLevelObjIndex_ = 0;
        numBallsOut_ = 0;
    }
    const std::int32_t mostBalls = std::max({maxNumBalls, startingBalls, 1});
    const std::int32_t newGameBalls = std::clamp(startingBalls, 1, mostBalls);
    if (numBallsTotal_ < 1) clamp("numSpheresTotal", numBallsTotal_, 1, mostBalls, newGameBalls);
    clamp("numSpheresTotal", numBallsTotal_, 1, mostBalls, mostBalls);
    const int objects = levels > 0 ? static_cast<int>(levelInfos[static_cast<size_t>(activeLevelIndex_)].levelFiles.size()) : 0;
    if (activeLevelObjIndex_ < 0 || (objects > 0 && activeLevelObjIndex_ >= objects)) {
        clamp("activeLevelObjIndex", activeLevelObjIndex_, 0, std::max(objects - 1, 0), 0);
        numBallsOut_ = 0;
    }
    clamp("numSpheresOut", numBallsOut_, 0, numBallsTotal_, 0);
    clamp("score", score_, 0, std::numeric_limits<std::int32_t>::max(), 0);
    const std::int32_t countdown = std::max(numLevelsTillBallIncrease, 0);
    clamp("numLevelsLeftTillBallIncrease", numLevelsLeftTillBallIncrease_, 0, countdown, countdown);
    // Saved during the last ball's drop: Start resumes as if that drop had just ended.
    resumeAfterLastDrop_ = numBallsOut_ == numBallsTotal_;
    if (!changes.empty()) {
        std::string list;
        for (auto& c : changes) list += (list.empty() ? "" : "; ") + c;
        engine::Log::Warning("GameManager", "the saved game did not fit the levels and was adjusted: " + list);
    }
}

}  // namespace Tarnwick::Spindrop
