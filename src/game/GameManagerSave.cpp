// GameManager: the save section "game" and the restore of a saved game at start-up.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "game/GameManager.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

SaveMap GameManager::Save() const {
    return SaveMap{{"activeLevelIndex", activeLevelIndex},
                   {"activeLevelObjIndex", activeLevelObjIndex},
                   {"numSpheresTotal", numBallsTotal},
                   {"numSpheresOut", numBallsOut},
                   {"score", score},
                   {"numLevelsLeftTillBallIncrease", numLevelsLeftTillBallIncrease}};
}

bool GameManager::LoadSave() {
    SaveManager* store = SaveManager::Instance();
    if (!store) return false;
    engine::JsonNode saved = store->LoadSave(*this);
    if (!saved) return false;
    static const char* const kKeys[] = {"activeLevelIndex", "activeLevelObjIndex", "numSpheresTotal", "numSpheresOut", "score",
                                        "numLevelsLeftTillBallIncrease"};
    std::vector<std::string> missing;
    for (const char* key : kKeys)
        if (!saved.HasKey(key)) missing.push_back(key);
    if (!missing.empty()) {
        std::string list;
        for (auto& k : missing) list += (list.empty() ? "" : ", ") + k;
        engine::Log::Warning("[GameManager] the saved game lacks " + list + "; those read as 0");
    }
    activeLevelIndex = saved["activeLevelIndex"].AsInt();
    activeLevelObjIndex = saved["activeLevelObjIndex"].AsInt();
    numBallsTotal = saved["numSpheresTotal"].AsInt();
    numBallsOut = saved["numSpheresOut"].AsInt();
    score = saved["score"].AsInt();
    numLevelsLeftTillBallIncrease = saved["numLevelsLeftTillBallIncrease"].AsInt();
    return true;
}

// The rest of the controller expects consistent values; a save from another level list, an
// edited file or a save taken mid-drop is brought to the nearest state that can be played.
void GameManager::MakeRestoredStateConsistent() {
    std::vector<std::string> changes;
    auto note = [&](const std::string& what) { changes.push_back(what); };
    int levels = static_cast<int>(levelInfos.size());
    if (levels > 0 && (activeLevelIndex < 0 || activeLevelIndex >= levels)) {
        note("activeLevelIndex " + std::to_string(activeLevelIndex) + " -> 0");
        activeLevelIndex = 0;
        activeLevelObjIndex = 0;
        numBallsOut = 0;
    }
    if (numBallsTotal < 1) {
        note("numSpheresTotal " + std::to_string(numBallsTotal) + " -> " + std::to_string(startingBalls));
        numBallsTotal = std::max(startingBalls, 1);
    }
    int objects = levels > 0 ? static_cast<int>(levelInfos[static_cast<size_t>(activeLevelIndex)].levelFiles.size()) : 0;
    if (activeLevelObjIndex < 0 || (objects > 0 && activeLevelObjIndex >= objects)) {
        note("activeLevelObjIndex " + std::to_string(activeLevelObjIndex) + " -> 0");
        activeLevelObjIndex = 0;
        numBallsOut = 0;
    }
    if (numBallsOut < 0 || numBallsOut > numBallsTotal) {
        note("numSpheresOut " + std::to_string(numBallsOut) + " -> 0");
        numBallsOut = 0;
    }
    // Saved during the last ball's drop: Start resumes as if that drop had just ended.
    resumeAfterLastDrop_ = numBallsOut == numBallsTotal;
    if (!changes.empty()) {
        std::string list;
        for (auto& c : changes) list += (list.empty() ? "" : "; ") + c;
        engine::Log::Warning("[GameManager] the saved game did not fit the levels and was adjusted: " + list);
    }
}

}  // namespace Tarnwick::Spindrop
