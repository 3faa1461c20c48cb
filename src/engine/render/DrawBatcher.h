#pragma once
// Turns a frame's mesh draws into few draw calls, which is what a phone's and a browser's
// frame pays for: the meshes that only one object shows (a maze's wall pieces, each with its
// own) are merged per parent and material into one mesh in the parent's space, rebuilt only
// when one of them changes, and drawn with the parent's placement (so a turning maze is one
// draw); every mesh that several objects show (the balls' sphere) is one instanced draw of
// all of them, each with its own placement and colour.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Mesh;
class SceneObject;
struct Material;
struct MeshDraw;

/// One instance of a batch.
struct MeshInstance {
    Matrix4 model;  ///< local-to-world
    Color color;    ///< its material's colour
};

/// One draw call: a mesh drawn once per instance, all with one material's lighting values
/// (each instance with its own colour).
struct MeshBatch {
    std::shared_ptr<const Mesh> mesh;
    const Material* material = nullptr;  ///< the lighting values (the first instance's material)
    int layer = 0;
    bool mirrored = false;               ///< the instances' placements turn faces inside out
    std::vector<MeshInstance> instances;
};

class DrawBatcher {
public:
    /// The batches that draw `draws` (in the order each batch's first draw comes).
    void Batch(const std::vector<MeshDraw>& draws, std::vector<MeshBatch>& out);
    /// Merged meshes built since this batcher was made (for tests and benchmarks).
    std::uint64_t MergesBuilt() const { return mergesBuilt_; }

private:
    /// What a merged mesh was built from, per member: object, mesh and version, placement.
    struct Member {
        const SceneObject* object;
        const Mesh* mesh;
        std::uint64_t meshVersion;
        Vector3 position, scale;
        Quaternion rotation;
        bool operator==(const Member& o) const;
    };
    struct Merged {
        std::vector<Member> members;
        std::shared_ptr<Mesh> mesh;
        std::uint64_t lastFrame = 0;
    };
    struct Key {
        const SceneObject* parent;
        const Material* material;
        int layer;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::shared_ptr<Mesh> MergedMesh(const Key& key, const std::vector<const MeshDraw*>& members);

    std::unordered_map<Key, Merged, KeyHash> merged_;
    std::uint64_t frame_ = 0;
    std::uint64_t mergesBuilt_ = 0;
};

/// The triangles of `mesh` as separate vertices with their normals, placed by `placement`: each
/// takes the mesh's own normal of its vertex where it has one per vertex, else its face's;
/// degenerate and out-of-range triangles are left out. Appends to `positions` and `normals`.
void AppendTriangleVertices(const Mesh& mesh, const Matrix4& placement, std::vector<Vector3>& positions, std::vector<Vector3>& normals);

}  // namespace engine
