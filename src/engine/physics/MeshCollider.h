#pragma once
// A mesh collider: the convex hull of a mesh's vertices in the object's local space. It takes
// the mesh of its object's MeshHolder when first enabled without one, and is rebuilt whenever
// that mesh changes.

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    /// Whether the collider is the mesh's convex hull. Only convex colliders are simulated: a
    /// collider set to non-convex logs a warning and still uses the hull. True by default.
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);
    /// The mesh whose hull this is (shared with the MeshHolder it came from), or nullptr.
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    ColliderGeometry Geometry() const override;
    void OnEnable() override;
    void DescribeState(StateWriter& out) const override;

private:
    bool convex_ = true;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
