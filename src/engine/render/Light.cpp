/*
 * Keeps the enabled lights in the order they were enabled, which decides the one Main returns, and
 * reports a light's settings and direction to a StateWriter.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/io/StateWriter.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::~Light() { std::erase(EnabledLights(), this); }

void Light::OnEnable() {
    if (std::find(EnabledLights().begin(), EnabledLights().end(), this) == EnabledLights().end()) EnabledLights().push_back(this);
}

void Light::OnDisable() { std::erase(EnabledLights(), this); }

Light* Light::Main() {
    // The first active light wins; disabling it and enabling it again moves it to the back of the
    // list.
    for (Light* l : EnabledLights())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

Vector3 Light::Direction() const { return GetTransform().Forward(); }

void Light::DescribeState(StateWriter& out) const {
    out.Field("enabled", Enabled());
    out.Field("color", color);
    out.Field("intensity", intensity);
    out.Field("ambientColor", ambientColor);
    out.Field("ambientFromAbove", ambientFromAbove);
    out.Field("direction", Direction());
}

}  // namespace engine
