#pragma once
// The scene's directional light (shining along its object's +z axis) and the ambient light.
// The renderer uses the first enabled light; a scene without one is lit by full white ambient
// light, so materials then show their plain colours.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public ComponentOf<Light> {
public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    Color color{1, 1, 1};                       ///< colour of the directional light
    float intensity = 0.8f;                     ///< multiplies `color` (0: off)
    Color ambientColor{0.35f, 0.36f, 0.4f};     ///< light that reaches every surface from all sides
    /// How much of the ambient light comes from above, like a sky (0: evenly from all sides;
    /// 1: faces turned up get all of it, faces turned down none).
    float ambientFromAbove = 0.0f;

    /// The light that lights the scene: the first enabled light on an active object (in the
    /// order they were enabled), or nullptr.
    static Light* Main();
    /// The world direction the light shines in (its object's forward axis).
    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
    void DescribeState(StateWriter& out) const override;
};

}  // namespace engine
