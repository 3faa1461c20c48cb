#pragma once
// Draws the mesh of its scene object's MeshHolder with one material.

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    /// The material drawn with (copies of a template share it); none: a plain light grey.
    std::shared_ptr<Material> material;

    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    /// The material drawn with: `material`, or the shared default when there is none.
    const Material& EffectiveMaterial() const;

    void DescribeState(StateWriter& out) const override;
};

}  // namespace engine
