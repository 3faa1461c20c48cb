#pragma once
// Runs a frame-stepped routine for code that is not a scene component: the routine is owned by
// a temporary scene object "routine" that is destroyed once the routine has ended.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace Tarnwick {

class CoroutineStarter : public engine::ComponentOf<CoroutineStarter> {
public:
    /// Starts `routine` (it runs at once up to its first wait) on a new "routine" object.
    static void Start(engine::Routine routine);

private:
    engine::Routine RunThenRemove(engine::Routine routine);
};

}  // namespace Tarnwick
