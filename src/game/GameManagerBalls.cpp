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

void GameManager::SetUpBallSet() {
    activeSpheres.clear();
    if (engine::SceneObject* ball = ballPrefab.Get())
        spherePool = std::make_unique<ObjectPool>(*ball, startingBalls, nullptr, PoolBehaviour::SceneObject);
    else
        engine::Log::Error("[GameManager] ballPrefab is not set: no balls can be spawned");
    if (engine::SceneObject* text = ballScoreTextPrefab.Get()) {
        engine::SceneObject* parent = ballScoreTextContainer ? &ballScoreTextContainer->GetSceneObject() : nullptr;
        ballTextPool = std::make_unique<ObjectPool>(*text, startingBalls, parent, PoolBehaviour::SceneObject);
    }
    if (engine::SceneObject* notch = levelNotchPrefab.Get())
        levelNotchPool = std::make_unique<ObjectPool>(*notch, 3, levelNotchContainer.Get(), PoolBehaviour::SceneObject);
}

void GameManager::SpawnSpheres(int numBallsToSpawn) {
    if (spherePool) spherePool->ReturnAllObjectsToPool();
    activeSpheres.clear();
    numBallsOut = numBallsTotal - numBallsToSpawn;
    ballsPlacedAt_ = engine::Engine::Instance().Time().time;
    SetBallsLeftText();
    engine::SceneObject* maze = ActiveMainLevelObject();
    engine::SceneObject* ball = ballPrefab.Get();
    if (!spherePool || !maze || !ball) return;
    float diameter = ball->GetTransform().LocalScale().z;
    std::vector<engine::Vector3> places = SpawnPositions(numBallsToSpawn, diameter, wallLength);
    for (size_t k = 0; k < places.size(); ++k) {
        Sphere* sphere = spherePool->GetObject<Sphere>();
        if (!sphere) return;
        engine::Transform& t = sphere->GetTransform();
        sphere->GetSceneObject().SetParent(maze, false);
        t.SetLocalEulerAngles({0, 0, 0});
        t.SetLocalPosition(places[k]);
        sphere->Index = static_cast<std::int32_t>(activeSpheres.size());
        sphere->LevelObjIndex = activeLevelObjIndex;
        sphere->ResetObj();
        if (!ballMaterials.empty()) {
            int index = BallMaterialIndex(static_cast<int>(k), startingBalls, numBallsToIncrease, static_cast<int>(ballMaterials.size()));
            sphere->SetMaterial(ballMaterials[static_cast<size_t>(index)]);
        }
        activeSpheres.emplace_back(sphere);
    }
}

void GameManager::SetBallsLeftText() {
    if (engine::Text* label = ballsLeftText.Get()) label->SetText("BALLS LEFT: " + std::to_string(numBallsTotal - numBallsOut));
}

void GameManager::SetLevelNotches() {
    if (!levelNotchPool) return;
    levelNotchPool->ReturnAllObjectsToPool();
    if (!activeLevel) return;
    for (int i = 0; i < static_cast<int>(activeLevel->LevelDatas.size()); ++i) {
        LevelNotch* notch = levelNotchPool->GetObject<LevelNotch>();
        if (!notch) return;
        if (engine::SceneObject* active = notch->active.Get()) active->SetActive(i == activeLevelObjIndex);
        if (engine::SceneObject* completed = notch->completed.Get()) completed->SetActive(i < activeLevelObjIndex);
    }
}

}  // namespace Tarnwick::Spindrop
