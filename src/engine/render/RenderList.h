#pragma once
// What a renderer draws in one frame, gathered from the scene: the camera passes in depth
// order, the meshes with their materials, and the lighting. It holds no graphics API state,
// so the window renderer and tests share it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawBatcher.h"

namespace engine {

class Mesh;
class Scene;
class SceneObject;
struct Material;

/// One camera's view of the scene.
struct CameraPass {
    Matrix4 viewProjection;      ///< world to clip space
    Vector3 position;            ///< the camera's world position
    PixelRect viewport;          ///< pixels, origin bottom-left
    Color background;            ///< the viewport is cleared to this first
    float backgroundShade = 0;   ///< darkening of the background towards the bottom and corners (0..1)
    std::uint32_t cullingMask = 0xffffffffu;  ///< layers this camera draws
};

/// One mesh to draw.
struct MeshDraw {
    const SceneObject* object = nullptr;  ///< the object that shows it
    std::shared_ptr<const Mesh> mesh;
    Matrix4 model;               ///< the object's local-to-world matrix
    const Material* material;    ///< valid until the scene changes
    int layer = 0;               ///< the object's layer
};

/// The light every surface receives.
struct SceneLighting {
    Vector3 direction{0, 0, 1};  ///< unit world direction the directional light shines in
    Color directional{0, 0, 0};  ///< its colour times intensity (black: no directional light)
    Color ambient{1, 1, 1};      ///< ambient light colour
    float ambientFromAbove = 0;  ///< 0: ambient from all sides alike; 1: none reaches faces turned straight down
};

class RenderList {
public:
    /// Gathers the active cameras (ascending depth, stable in enable order), the meshes of
    /// active objects with an enabled MeshRenderer and a non-empty mesh (hierarchy order), the
    /// batches that draw them (DrawBatcher.h), and the main light.
    void Collect(const Scene& scene);

    std::vector<CameraPass> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<MeshBatch> batches;  ///< one draw call each
    SceneLighting lighting;
    DrawBatcher batcher;

private:
    void CollectMeshes(const SceneObject& object);
};

}  // namespace engine
