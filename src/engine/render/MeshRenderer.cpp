/*
 * Settles which material a mesh is drawn with and dumps the renderer's state from that same
 * choice.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/io/StateWriter.h"

namespace engine {

const Material& MeshRenderer::EffectiveMaterial() const {
    // Static, so the returned reference stays valid after the call.
    static const Material fallback{"default", Color{0.8f, 0.8f, 0.8f}};
    return material ? *material : fallback;
}

void MeshRenderer::DescribeState(StateWriter& out) const {
    const Material& m = EffectiveMaterial();
    out.Field("enabled", Enabled());
    out.Field("material", m.name);
    out.Field("color", m.color);
    out.Field("unlit", m.unlit);
}

}  // namespace engine
