/*
 * Rebuilds a frame's draw data: cameras and lighting first, then a depth-first walk from the
 * scene's roots fills the mesh list, which the batcher turns into batches. Cameras and light come
 * from static lookups, so the scene argument supplies only the meshes.
 */
#include "engine/render/RenderList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void RenderList::Collect(const Scene& scene) {
    cameras.clear();
    meshes.clear();

    std::vector<Camera*> sorted = Camera::AllCameras();
    std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : sorted) {
        if (!c->IsActiveAndEnabled()) continue;
        cameras.push_back({c->ProjectionMatrix() * c->WorldToCameraMatrix(), c->GetTransform().Position(),
                           c->PixelViewport(), c->backgroundColor, c->backgroundShade, c->cullingMask});
    }

    // Without this reset, a frame with no light would keep the previous frame's lighting instead
    // of the defaults.
    lighting = {};
    if (Light* light = Light::Main()) {
        lighting.direction = light->Direction().Normalized();
        // Intensity scales only the directional colour: red 1 at intensity 0.8 gives 0.8, while
        // ambient passes through unscaled.
        lighting.directional = {light->color.r * light->intensity, light->color.g * light->intensity,
                                light->color.b * light->intensity};
        lighting.ambient = light->ambientColor;
        lighting.ambientFromAbove = light->ambientFromAbove;
    }

    for (const auto& root : scene.Roots()) CollectMeshes(*root);
    batcher.Batch(meshes, batches);
}

void RenderList::CollectMeshes(const SceneObject& object) {
    // Returning here skips the whole subtree, so no ancestor check is needed further down.
    if (!object.ActiveSelf()) return;
    const auto* renderer = object.GetComponent<MeshRenderer>();
    const auto* holder = renderer && renderer->Enabled() ? object.GetComponent<MeshHolder>() : nullptr;
    if (holder && holder->mesh && !holder->mesh->Triangles().empty())
        meshes.push_back({&object, holder->mesh, object.GetTransform().LocalToWorldMatrix(), &renderer->EffectiveMaterial(),
                          object.Layer()});
    // Children are visited even when this object itself draws nothing.
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectMeshes(object.Child(i));
}

}  // namespace engine
