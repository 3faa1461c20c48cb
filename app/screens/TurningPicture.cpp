#include "screens/TurningPicture.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Tarnwick::Spindrop {

void TurningPicture::Update() {
    engine::Transform& t = GetSceneObject().GetTransform();
    engine::Vector3 angles = t.LocalEulerAngles();
    // Engine time, not game time: it keeps turning on the home page, where the game stands still.
    angles.z = std::fmod(angles.z + degreesPerSecond * engine::Engine::Instance().Time().unscaledDeltaTime, 360.0f);
    t.SetLocalEulerAngles(angles);
}

}  // namespace Tarnwick::Spindrop
