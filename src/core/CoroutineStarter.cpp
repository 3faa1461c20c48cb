/*
 * Wraps the given routine in a second one, owned by the new component, whose last step destroys
 * the object that hosts them.
 */
#include "core/CoroutineStarter.h"

#include <utility>

#include "engine/scene/Engine.h"

namespace Tarnwick {

void CoroutineStarter::Start(engine::Routine routine) {
    engine::SceneObject& host = engine::Engine::Instance().GetScene().CreateObject("routine");
    CoroutineStarter& starter = host.AddComponent<CoroutineStarter>();
    starter.StartRoutine(starter.RunThenRemove(std::move(routine)));
}

engine::Routine CoroutineStarter::RunThenRemove(engine::Routine routine) {
    // The host has to outlive this wait, because its component owns the routine being run.
    co_await std::move(routine);
    GetSceneObject().GetScene().Destroy(GetSceneObject());
}

}  // namespace Tarnwick
