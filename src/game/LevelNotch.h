#pragma once
// One progress mark of the HUD per level object of the current level. The controller shows
// `active` on the notch of the level object that holds the balls and `completed` on those done.

#include "engine/scene/Component.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tarnwick::Spindrop {

class LevelNotch : public engine::ComponentOf<LevelNotch> {
public:
    engine::Handle<engine::SceneObject> active;
    engine::Handle<engine::SceneObject> completed;

    void RemapReferences(const engine::CopyMap& map) override {
        active = map.Remap(active);
        completed = map.Remap(completed);
    }
};

}  // namespace Tarnwick::Spindrop
