// GameManager: the ball set, the spawn of a fresh block of balls, the notches and the ball label.
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/BallSetRules.h"
#include "game/GameManager.h"
#include "game/LevelNotch.h"
#include "game/Sphere.h"
#include "geometry/SpawnLayout.h"

namespace Tarnwick::Spindrop {

// Builds the pools of balls, floating score texts and level notches, and from them fills the
// active maze with balls and redraws the notch row. The pools have to be set up first: without
// them a spawn or a notch refresh places nothing. Spawning and the ball label share numBallsTotal_
// and numBallsOut_, while the notches follow activeLevelObjIndex_, so that index must be current
// before either is refreshed.
void GameManager::SetUpBallSet() {
    activeSpheres_.clear();
    if (engine::SceneObject* ball = ballPrefab.Get())
        spherePool_ = std::make_unique<ObjectPool>(*ball, startingBalls, nullptr, PoolBehaviour::SceneObject);
    else
        engine::Log::Error("GameManager", "ballPrefab is not set: no balls can be spawned");
    if (engine::SceneObject* text = ballScoreTextPrefab.Get()) {
        engine::SceneObject* parent = ballScoreTextContainer ? &ballScoreTextContainer->GetSceneObject() : nullptr;
        ballTextPool_ = std::make_unique<ObjectPool>(*text, startingBalls, parent, PoolBehaviour::SceneObject);
    }
    if (engine::SceneObject* notch = levelNotchPrefab.Get())
        levelNotchPool_ = std::make_unique<ObjectPool>(*notch, 3, levelNotchContainer.Get(), PoolBehaviour::SceneObject);
}

void GameManager::SpawnSpheres(int numBallsToSpawn) {
    // The earlier balls go back before new ones are taken, so the pool can hand them out again.
    if (spherePool_) spherePool_->ReturnAllObjectsToPool();
    activeSpheres_.clear();
    // Balls not spawned count as already out: with 30 in total and 20 to spawn, 10 are out and the
    // label shows 20.
    numBallsOut_ = numBallsTotal_ - numBallsToSpawn;
    ballsPlacedAt_ = engine::Engine::Instance().Time().time;
    SetBallsLeftText();
    engine::SceneObject* maze = ActiveMainLevelObject();
    engine::SceneObject* ball = ballPrefab.Get();
    // The counts, the label and the placing time are already updated here, even when no ball can
    // be placed.
    if (!spherePool_ || !maze || !ball) return;
    float diameter = ball->GetTransform().LocalScale().z;
    std::vector<engine::Vector3> places = SpawnPositions(numBallsToSpawn, diameter, wallLength);
    for (size_t k = 0; k < places.size(); ++k) {
        Sphere* sphere = spherePool_->GetObject<Sphere>();
        if (!sphere) return;
        engine::Transform& t = sphere->GetTransform();
        // As children of the maze the balls take their spawn places in its local space, whatever
        // its current rotation.
        sphere->GetSceneObject().SetParent(maze, false);
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalPosition(places[k]);
        // Taken before the ball is appended, so Index equals its position in activeSpheres_.
        sphere->Index = static_cast<std::int32_t>(activeSpheres_.size());
        sphere->LevelObjIndex = activeLevelObjIndex_;
        sphere->ResetObj();
        if (!ballMaterials.empty()) {
            int index = BallMaterialIndex(static_cast<int>(k), startingBalls, numBallsToIncrease, static_cast<int>(ballMaterials.size()));
            sphere->SetMaterial(ballMaterials[static_cast<size_t>(index)]);
        }
        activeSpheres_.emplace_back(sphere);
    }
}

void GameManager::SetBallsLeftText() {
    if (engine::Text* label = ballsLeftText.Get()) label->SetText("BALLS LEFT: " + std::to_string(numBallsTotal_ - numBallsOut_));
}

void GameManager::SetLevelNotches() {
    if (!levelNotchPool_) return;
    levelNotchPool_->ReturnAllObjectsToPool();
    if (!activeLevel_) return;
    for (int i = 0; i < static_cast<int>(activeLevel_->LevelDatas.size()); ++i) {
        LevelNotch* notch = levelNotchPool_->GetObject<LevelNotch>();
        if (!notch) return;
        // With level object 1 of three active, notch 0 shows completed, notch 1 active and notch 2
        // neither.
        if (engine::SceneObject* active = notch->active.Get()) active->SetActive(i == activeLevelObjIndex_);
        if (engine::SceneObject* completed = notch->completed.Get()) completed->SetActive(i < activeLevelObjIndex_);
    }
}

}  // namespace Tarnwick::Spindrop
