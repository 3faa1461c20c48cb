#pragma once
// How an ObjectPool hides its free copies and shows the ones in use.

#include <cstdint>

namespace Tarnwick {

enum class PoolBehaviour : std::int32_t {
    SceneObject = 0,   ///< free copies are inactive scene objects; copies in use are active
    GroupOpacity = 1,  ///< free copies are invisible and ignore input through a CanvasGroup (UI)
};

}  // namespace Tarnwick
