// GameManager: start-up, the start of a level, the drag rotation and the stack transition.
#include "game/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/StateWriter.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "geometry/LevelLimits.h"
#include "persistence/SaveManager.h"

namespace Tarnwick::Spindrop {

using engine::Engine;
using engine::Vector2;
using engine::Vector3;

// Settings are corrected and levels numbered before the save is read, so a restored game and a new
// one both start from usable values. No level is built until Start.
void GameManager::Awake() {
    SingletonComponent::Awake();
    if (SaveManager* store = SaveManager::Instance()) store->Register(*this);
    MakeSettingsSafe();
    NumberLevels();
    if (LoadSave())
        MakeRestoredStateConsistent();
    else
        StartNewGame();
    IncScore(0);
}

// Writes the corrected values back into the fields, so later code reads them without checks of its
// own. Empty ballMaterials is only reported.
void GameManager::MakeSettingsSafe() {
    if (numBallsToIncrease < 1) {
        engine::Log::Warning("GameManager", "numBallsToIncrease " + std::to_string(numBallsToIncrease) + " is below 1; using 1");
        numBallsToIncrease = 1;
    }
    if (numLevelsBetweenAds < 1) {
        engine::Log::Warning("GameManager", "numLevelsBetweenAds " + std::to_string(numLevelsBetweenAds) + " is below 1; using 1");
        numLevelsBetweenAds = 1;
    }
    if (ballMaterials.empty()) engine::Log::Warning("GameManager", "ballMaterials is empty; balls keep their template's material");
}

void GameManager::NumberLevels() {
    for (size_t i = 0; i < levelInfos.size(); ++i) {
        LevelInfo& info = levelInfos[i];
        info.LevelNumber = static_cast<std::int32_t>(i + 1);
        // Cleared first, so numbering the levels again does not load each file twice.
        info.LevelDatas.clear();
        for (const std::string& file : info.levelFiles)
            info.LevelDatas.push_back(std::make_shared<LevelData>(LevelData::FromFile(engine::Resources::TextResourcePath(file))));
    }
}

void GameManager::StartNewGame() {
    activeLevelIndex_ = 0;
    score_ = 0;
    numBallsTotal_ = startingBalls;
    numLevelsLeftTillBallIncrease_ = numLevelsTillBallIncrease;
}

// The ball set comes before StartLevel, which spawns balls. After a resume only the balls not yet
// out are spawned: 30 in total with 12 out gives 18.
void GameManager::Start() {
    SetUpBallSet();
    if (levelInfos.empty()) {
        engine::Log::Error("GameManager", "levelInfos is empty: there is no level to play");
        return;
    }
    StartLevel(activeLevelIndex_, activeLevelObjIndex_, numBallsTotal_ - numBallsOut_);
    // The flag is cleared before moving on, so the step to the next object happens once, and only
    // after StartLevel has set up the current one.
    if (resumeAfterLastDrop_) {
        resumeAfterLastDrop_ = false;
        NextLevelObject();
    }
}

// Looks from levelIndex onwards, wrapping at the end, and leaves the index of the first level with
// a playable object in it. Each level is tried once, so the search ends even when none can be
// played. Unplayable objects are removed for good, which can shift the object indices within a
// level.
bool GameManager::FindPlayableLevel(int& levelIndex) {
    const int levels = static_cast<int>(levelInfos.size());
    if (levelIndex < 0 || levelIndex >= levels) return false;
    for (int tried = 0; tried < levels; ++tried) {
        LevelInfo& info = levelInfos[static_cast<size_t>(levelIndex)];
        // A level file that breaks the format (LevelData reports it) or holds more than its shape
        // can show is left out of its level.
        std::erase_if(info.LevelDatas, [this](const std::shared_ptr<LevelData>& data) {
            if (!data->IsValid()) return true;
            std::string reason = CheckLevelCounts(*data, *this, BallDiameter());
            if (!reason.empty()) engine::Log::Error("GameManager", "level file " + data->FileName() + " cannot be played: " + reason);
            return !reason.empty();
        });
        if (!info.LevelDatas.empty()) return true;
        engine::Log::Warning("GameManager", "level " + std::to_string(info.LevelNumber) + " has no playable level object; skipping it");
        // With three levels, an unplayable level at index 2 leads on to index 0.
        levelIndex = (levelIndex + 1) % levels;
    }
    return false;
}

void GameManager::StartLevel(int levelIndex, int objectIndex, int numSpheresToSpawn) {
    int playable = levelIndex;
    if (!FindPlayableLevel(playable)) {
        engine::Log::Error("GameManager", "StartLevel: no playable level at or after index " + std::to_string(levelIndex));
        return;
    }
    // The object index and ball count belonged to the level asked for; a different level starts at
    // its first object with the full set.
    if (playable != levelIndex) {
        activeLevelIndex_ = playable;
        objectIndex = 0;
        numSpheresToSpawn = numBallsTotal_;
    }
    PlayStack(levelInfos[static_cast<size_t>(playable)], objectIndex, numSpheresToSpawn);
}

void GameManager::PlayStack(LevelInfo& level, int objectIndex, int numSpheresToSpawn) {
    activeLevel_ = &level;
    // A saved object index can lie past the end once unplayable files are removed; the level then
    // starts from its top.
    if (objectIndex >= static_cast<int>(activeLevel_->LevelDatas.size())) {
        objectIndex = 0;
        numSpheresToSpawn = numBallsTotal_;
    }
    activeLevelObjIndex_ = objectIndex;
    // A level resumed part-way has scored every ball of the mazes before and those already out.
    const std::int64_t ballsOut = std::int64_t{numBallsTotal_} * objectIndex + std::max(0, numBallsTotal_ - numSpheresToSpawn);
    // Every ball out scores the level's number. With 30 balls, object index 2 and 20 still to
    // spawn, 60 + 10 = 70 are out, which is 280 points on level 4. The product is made in 64 bits
    // and capped before it is narrowed.
    levelScore_ = static_cast<std::int32_t>(std::min<std::int64_t>(ballsOut * activeLevel_->LevelNumber, std::numeric_limits<std::int32_t>::max()));
    levelScoreAddedAgain_ = false;
    CreateLevelObjects(objectIndex);
    SpawnSpheres(numSpheresToSpawn);
    isLevelActive_ = true;
    if (engine::Text* label = levelNumberText.Get())
        label->SetText(IsPlayingDaily() ? std::string("DAILY") : "LEVEL " + std::to_string(activeLevel_->LevelNumber));
    SetLevelNotches();
}

// Takes the ball's size from the template's z scale; 0 without a template.
float GameManager::BallDiameter() const {
    const engine::SceneObject* ball = ballPrefab.Get();
    return ball ? ball->GetTransform().LocalScale().z : 0.0f;
}

// Null while the index has no built object, so callers must check it.
engine::SceneObject* GameManager::ActiveMainLevelObject() const {
    if (activeLevelObjIndex_ < 0 || activeLevelObjIndex_ >= static_cast<int>(activeLevelObjs_.size())) return nullptr;
    return activeLevelObjs_[static_cast<size_t>(activeLevelObjIndex_)].mainLevelObject.Get();
}

// Direction from the screen's centre to the pointer, of length 1, or the zero vector inside the
// dead zone. Close to the centre a tiny movement would swing the angle widely.
Vector2 GameManager::GetMouseVector() const {
    auto& screen = Engine::Instance().GetService<engine::Screen>();
    Vector2 pointer = Engine::Instance().GetService<engine::Input>().MousePosition();
    Vector2 fromCentre = pointer - Vector2{static_cast<float>(screen.Width()) * 0.5f, static_cast<float>(screen.Height()) * 0.5f};
    // Scaled by the shorter side: a dragDeadZone of 0.05 on a 1920 by 1080 screen is 54 pixels.
    const float deadZone = dragDeadZone * static_cast<float>(std::min(screen.Width(), screen.Height()));
    if (fromCentre.Length() <= deadZone) return {};
    return fromCentre.Normalized();
}

void GameManager::Update() {
    // Dragging is not read during a transition, which sets the mazes' angles itself.
    if (isAnimating_) {
        AdvanceStackTransition(Engine::Instance().Time().deltaTime);
        return;
    }
    if (isLevelActive_) ReadDrag();
}

void GameManager::AdvanceStackTransition(float deltaTime) {
    timer_ += deltaTime;
    // Held at 1, so a long frame cannot carry the container or the mazes past their end positions.
    // Started from 0, a transition takes one second.
    if (timer_ >= 1) {
        timer_ = 1;
        isAnimating_ = false;
    }
    auto lerp = [this](float a, float b) { return a + (b - a) * timer_; };
    if (engine::SceneObject* container = activeLevelContainer_.Get())
        container->GetTransform().SetPosition(
            {0, lerp(spaceBetweenLevelObjects * static_cast<float>(fromObjIndex_), spaceBetweenLevelObjects * static_cast<float>(toObjIndex_)), 0});
    // Changes only the tilt about x and passes y and z back as read. An index outside the stack is
    // skipped.
    auto tip = [&](int index, float fromAngle, float toAngle) {
        if (index < 0 || index >= static_cast<int>(activeLevelObjs_.size())) return;
        engine::SceneObject* maze = activeLevelObjs_[static_cast<size_t>(index)].mainLevelObject.Get();
        if (!maze) return;
        Vector3 angles = maze->GetTransform().LocalEulerAngles();
        maze->GetTransform().SetLocalEulerAngles({lerp(fromAngle, toAngle), angles.y, angles.z});
    };
    // The old maze tips away while the new one tips into view: at timer_ 0.25 they stand at -22.5
    // and 67.5 degrees.
    tip(fromObjIndex_, 0, -90);
    tip(toObjIndex_, 90, 0);
}

void GameManager::ReadDrag() {
    const auto& input = Engine::Instance().GetService<engine::Input>();
    // The UI takes the pointer first: a press that began on a button or a popup turns nothing.
    if (const auto* ui = Engine::Instance().FindService<engine::UiEventSystem>(); ui && ui->PointerCapturedByUi()) return;
    if (input.GetMouseButtonDown(0)) {
        // The press only sets the starting direction, so the maze does not jump to meet the
        // pointer.
        lastMouseDir_ = GetMouseVector();
        return;
    }
    if (!input.GetMouseButton(0)) return;
    Vector2 v = GetMouseVector();
    // No turn when either direction is zero. A pointer that crosses the dead zone therefore picks
    // up from where it comes out, without a sudden swing.
    float angle = (lastMouseDir_ == Vector2{} || v == Vector2{}) ? 0.0f : Vector2::SignedAngle(lastMouseDir_, v);
    // Stored on every held frame, so each turn covers only the movement since the frame before.
    lastMouseDir_ = v;
    if (engine::SceneObject* maze = ActiveMainLevelObject())
        maze->GetTransform().Rotate({0, 0, rotationMultiplier * angle});
}

void GameManager::DescribeState(engine::StateWriter& out) const {
    out.Field("isLevelActive", isLevelActive_);
    out.Field("activeLevelIndex", activeLevelIndex_);
    // 0 stands for no level started yet, as levels in levelInfos are numbered from 1.
    out.Field("levelNumber", activeLevel_ ? activeLevel_->LevelNumber : 0);
    out.Field("activeLevelObjIndex", activeLevelObjIndex_);
    out.Field("numBallsTotal", numBallsTotal_);
    out.Field("numBallsOut", numBallsOut_);
    out.Field("score", score_);
    out.Field("isAnimating", isAnimating_);
    out.Field("numLevelsLeftTillBallIncrease", numLevelsLeftTillBallIncrease_);
    out.Field("playingDaily", IsPlayingDaily());
}

}  // namespace Tarnwick::Spindrop
