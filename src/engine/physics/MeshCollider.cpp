/*
 * Supplies a mesh to the physics code as a hull shape, sharing ownership of it with whoever else
 * holds it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void MeshCollider::SetConvex(bool convex) {
    if (!convex)
        Log::Warning("MeshCollider", "only convex mesh colliders are supported; " + GetSceneObject().Name() +
                     " keeps the convex hull of its mesh");
    // The flag is only stored and reported; Geometry gives a hull either way.
    convex_ = convex;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    MarkChanged();
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Hull;
    // A plain pointer, kept alive here only while mesh_ holds that mesh.
    g.mesh = mesh_.get();
    return g;
}

void MeshCollider::OnEnable() {
    // The mesh is adopted before the base class enables the collider; one set earlier is kept.
    if (!mesh_)
        if (auto* holder = GetComponent<MeshHolder>()) SetSharedMesh(holder->mesh);
    Collider::OnEnable();
}

void MeshCollider::DescribeState(StateWriter& out) const {
    out.Field("convex", convex_);
    out.Field("vertices", mesh_ ? static_cast<int>(mesh_->Vertices().size()) : 0);
    Collider::DescribeState(out);
}

}  // namespace engine
