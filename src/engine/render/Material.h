#pragma once
// How a mesh renderer colours its mesh: one colour, lit by the scene's directional light and
// ambient light. Materials are shared: every renderer holding the same material changes with it.

#include <string>

#include "engine/base/Math.h"

namespace engine {

struct Material {
    std::string name;        ///< shown in scene dumps
    Color color;             ///< base colour (opaque: alpha is ignored)
    float ambient = 1.0f;    ///< share of the scene's ambient light the surface reflects (0..1)
    float diffuse = 1.0f;    ///< share of the directional light the surface reflects (0..1)
    float specular = 0.0f;   ///< strength of the light's glossy highlight (0: matte)
    float shininess = 32.0f; ///< sharpness of the highlight (Blinn-Phong exponent; larger is smaller)
    bool unlit = false;      ///< true: drawn in its plain colour, ignoring all light
};

}  // namespace engine
