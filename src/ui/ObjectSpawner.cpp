/*
 * Counts down in Update and takes an object from a pool whenever the time runs out. Start builds
 * that pool from the prefab, and both Update and SpawnObject do nothing until it exists, so a
 * spawner without a prefab stays idle. A copy takes over the two settings only, and its own Start
 * builds its pool.
 */
#include "ui/ObjectSpawner.h"

#include "core/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick {

ObjectSpawner::ObjectSpawner(const ObjectSpawner& other)
    : ComponentOf(other), spawnObjectPrefab(other.spawnObjectPrefab), spawnRate(other.spawnRate) {}

ObjectSpawner::~ObjectSpawner() = default;

void ObjectSpawner::RemapReferences(const engine::CopyMap& map) { spawnObjectPrefab = map.Remap(spawnObjectPrefab); }

void ObjectSpawner::Start() {
    // The negated test also catches NaN, which a plain comparison with 0 or less would let
    // through.
    if (!(spawnRate > 0))
        engine::Log::Warning("ObjectSpawner", "spawnRate of " + GetSceneObject().Name() + " is not above 0: nothing is spawned");
    if (Tarnwick::SpawnObject* prefab = spawnObjectPrefab.Get())
        spawnObjectPool_ = std::make_unique<ObjectPool>(prefab->GetSceneObject(), 0, &GetSceneObject(), PoolBehaviour::GroupOpacity);
    else
        engine::Log::Error("ObjectSpawner", "" + GetSceneObject().Name() + " has no spawnObjectPrefab");
}

void ObjectSpawner::Update() {
    if (!(spawnRate > 0) || !spawnObjectPool_) return;  // every frame a spawn would be without bound
    timer_ -= engine::Engine::Instance().Time().deltaTime;
    if (timer_ > 0) return;
    SpawnObject();
    // Time overshot is dropped: at a rate of 1 with frames of 0.3 s, the next spawn comes after
    // four frames, 1.2 s.
    timer_ = spawnRate;
}

void ObjectSpawner::SpawnObject() {
    if (!spawnObjectPool_) return;
    if (auto* spawned = spawnObjectPool_->GetObject<Tarnwick::SpawnObject>()) spawned->Spawned();
}

}  // namespace Tarnwick
