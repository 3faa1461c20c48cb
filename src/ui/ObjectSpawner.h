#pragma once
// Spawns pooled UI objects on a timer: one on the first frame, then one every spawnRate seconds.

#include <memory>

#include "engine/scene/Handle.h"
#include "ui/SpawnObject.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick {

class ObjectPool;

class ObjectSpawner : public engine::ComponentOf<ObjectSpawner, UIMonoBehaviour> {
public:
    ObjectSpawner() = default;
    /// A template copy keeps the settings and makes a pool of its own.
    ObjectSpawner(const ObjectSpawner& other);
    ~ObjectSpawner() override;

    engine::Handle<Tarnwick::SpawnObject> spawnObjectPrefab;  ///< the template of what is spawned
    float spawnRate = 1;                            ///< seconds between spawns; 0 or less spawns nothing

    /// Makes the pool (under this spawner); warns once when spawnRate cannot work.
    void Start() override;
    /// Counts down and spawns when the timer runs out.
    void Update() override;
    /// Takes an object from the pool and tells it it was spawned.
    virtual void SpawnObject();

    void RemapReferences(const engine::CopyMap& map) override;

private:
    std::unique_ptr<ObjectPool> spawnObjectPool_;
    float timer_ = 0;
};

}  // namespace Tarnwick
