#pragma once
// The base of what an ObjectSpawner spawns: told when it is handed out, with helpers to fade in
// and out and to go back to its pool.

#include "ui/UIMonoBehaviour.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class SpawnObject : public engine::ComponentOf<SpawnObject, UIMonoBehaviour> {
public:
    /// Called each time the spawner hands this object out; empty here.
    virtual void Spawned() {}

protected:
    /// The parent's UI rectangle, or nullptr.
    engine::RectTransform* ParentRectT() const;
    /// Goes back to the pool that made this object.
    void Die();
    /// From transparent to opaque over `duration` seconds.
    void FadeIn(float duration);
    /// From opaque to transparent over `duration` seconds, then back to the pool.
    void FadeOut(float duration);
};

}  // namespace Tarnwick
