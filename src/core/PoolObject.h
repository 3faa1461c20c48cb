#pragma once
// The marker on every copy an ObjectPool made: which pool it belongs to and whether it is free.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace Tarnwick {

class ObjectPool;

class PoolObject : public engine::ComponentOf<PoolObject> {
public:
    PoolObject() = default;
    /// A copy of a pooled object belongs to no pool: only the pool's own copies are in its list.
    PoolObject(const PoolObject& other) : ComponentOf(other) {}

    bool isInPool = false;                          ///< true while the copy is free (hidden, under the pool's parent)
    ObjectPool* pool = nullptr;                     ///< the pool that made the copy; cleared when that pool is destroyed
    engine::Handle<engine::CanvasGroup> canvasGroup;  ///< the copy's group opacity; set only by GroupOpacity pools
};

}  // namespace Tarnwick
