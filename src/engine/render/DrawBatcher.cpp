/*
 * Sorts a frame's draws into two kinds of batch. Batch first counts how often each mesh is drawn
 * and groups the leaf objects whose mesh is drawn once, then walks the draws again and emits
 * either a group's merged mesh or an instance of a shared one. Merged meshes are kept in merged_
 * between calls and stamped with frame_, so unchanged groups cost a comparison instead of a
 * rebuild, and groups not seen in a call are dropped at its end.
 */
#include "engine/render/DrawBatcher.h"

#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Determinant of the rotation and scale part; a negative sign means mirrored. Scale (-1, 1, 1)
// gives -1, while (-1, -1, 1) gives +1, since two flips make a rotation.
float Determinant3(const Matrix4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

/// Merged only where at least this many pieces share a parent and a material.
constexpr size_t kMinMerged = 2;

}  // namespace

void AppendTriangleVertices(const Mesh& mesh, const Matrix4& placement, std::vector<Vector3>& positions, std::vector<Vector3>& normals) {
    const auto& v = mesh.Vertices();
    const auto& t = mesh.Triangles();
    const auto& own = mesh.Normals();
    const bool smooth = own.size() == v.size();
    // Normals go through the inverse-transpose; a mirroring placement turns the winding round,
    // which the vertex order turns back.
    const Matrix4 inverse = placement.Inverse();
    // Reads the inverse by columns, which multiplies by its transpose. With scale (2, 1, 1) the
    // normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, so it stays perpendicular to the
    // stretched surface.
    auto carry = [&](const Vector3& n) {
        Vector3 out{inverse.At(0, 0) * n.x + inverse.At(1, 0) * n.y + inverse.At(2, 0) * n.z,
                    inverse.At(0, 1) * n.x + inverse.At(1, 1) * n.y + inverse.At(2, 1) * n.z,
                    inverse.At(0, 2) * n.x + inverse.At(1, 2) * n.y + inverse.At(2, 2) * n.z};
        return out.Normalized();
    };
    const bool mirrored = Determinant3(placement) < 0;
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] >= v.size() || t[i + 1] >= v.size() || t[i + 2] >= v.size()) continue;
        const Vector3 &a = v[t[i]], &b = v[t[i + 1]], &c = v[t[i + 2]];
        // Clockwise seen from the front in a left-handed space, as Mesh::RecalculateNormals.
        Vector3 face = Vector3::Cross(b - a, c - a);
        // The cross product's length is twice the triangle's area, measured in the mesh's own
        // units before placement.
        if (face.SqrLength() < 1e-20f) continue;
        face = face.Normalized();
        const size_t order[2][3] = {{0, 1, 2}, {0, 2, 1}};
        for (size_t k : order[mirrored ? 1 : 0]) {
            std::uint32_t index = t[i + k];
            // A stored normal close to zero has no usable direction, so the face's stands in for
            // it.
            Vector3 n = smooth && own[index].SqrLength() > 1e-12f ? own[index] : face;
            positions.push_back(placement.MultiplyPoint3x4(v[index]));
            normals.push_back(carry(n));
        }
    }
}

// Floats are compared exactly: the smallest change of placement forces a rebuild. The version
// catches a mesh edited in place, where the pointer stays the same.
bool DrawBatcher::Member::operator==(const Member& o) const {
    return object == o.object && mesh == o.mesh && meshVersion == o.meshVersion && position == o.position && scale == o.scale &&
           rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z && rotation.w == o.rotation.w;
}

std::size_t DrawBatcher::KeyHash::operator()(const Key& k) const {
    return std::hash<const void*>()(k.parent) ^ (std::hash<const void*>()(k.material) * 31) ^ (static_cast<std::size_t>(k.layer) * 131);
}

// Returns the cached mesh while the members are equal and in the same order; a changed order also
// rebuilds.
std::shared_ptr<Mesh> DrawBatcher::MergedMesh(const Key& key, const std::vector<const MeshDraw*>& members) {
    Merged& entry = merged_[key];
    entry.lastFrame = frame_;
    std::vector<Member> now;
    now.reserve(members.size());
    for (const MeshDraw* d : members) {
        // Local placement only, so moving or turning the parent leaves the merged mesh valid.
        const Transform& t = d->object->GetTransform();
        now.push_back({d->object, d->mesh.get(), d->mesh->Version(), t.LocalPosition(), t.LocalScale(), t.LocalRotation()});
    }
    if (entry.mesh && now == entry.members) return entry.mesh;
    std::vector<Vector3> positions, normals;
    for (const MeshDraw* d : members) {
        const Transform& t = d->object->GetTransform();
        AppendTriangleVertices(*d->mesh, Matrix4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale()), positions, normals);
    }
    // No vertex is shared after the split into triangles, so the indices simply count 0, 1, 2 and
    // on.
    std::vector<std::uint32_t> triangles(positions.size());
    for (size_t i = 0; i < triangles.size(); ++i) triangles[i] = static_cast<std::uint32_t>(i);
    // A mesh of its own each time: renderers that hold the old one see it go.
    entry.mesh = std::make_shared<Mesh>();
    entry.mesh->name = "merged";
    entry.mesh->SetVertices(std::move(positions));
    entry.mesh->SetTriangles(std::move(triangles));
    entry.mesh->SetNormals(std::move(normals));
    entry.members = std::move(now);
    ++mergesBuilt_;
    return entry.mesh;
}

void DrawBatcher::Batch(const std::vector<MeshDraw>& draws, std::vector<MeshBatch>& out) {
    ++frame_;
    out.clear();
    std::unordered_map<const Mesh*, int> shown;
    for (const MeshDraw& d : draws) ++shown[d.mesh.get()];

    // Leaf objects showing a mesh of their own, by parent, material and layer.
    auto keyOf = [&](const MeshDraw& d) -> std::optional<Key> {
        const SceneObject* parent = d.object ? d.object->Parent() : nullptr;
        // An object with children, or a mesh drawn more than once, goes to instancing instead.
        if (!parent || d.object->ChildCount() > 0 || shown[d.mesh.get()] > 1) return std::nullopt;
        return Key{parent, d.material, d.layer};
    };
    // The groups hold pointers into draws, which must stay unchanged until this call ends.
    std::unordered_map<Key, std::vector<const MeshDraw*>, KeyHash> groups;
    for (const MeshDraw& d : draws)
        if (std::optional<Key> key = keyOf(d)) groups[*key].push_back(&d);

    // Each batch where its first draw comes: a merged group, or instances of one mesh.
    using InstanceKey = std::tuple<const Mesh*, int, bool, float, float, float, float, bool>;
    std::map<InstanceKey, size_t> batchOf;
    for (const MeshDraw& d : draws) {
        if (std::optional<Key> key = keyOf(d)) {
            const std::vector<const MeshDraw*>& members = groups[*key];
            if (members.size() >= kMinMerged) {
                // The whole group was emitted at its first member, so the others add nothing.
                if (members.front() != &d) continue;  // drawn with the first
                const Matrix4& model = key->parent->GetTransform().LocalToWorldMatrix();
                // Only the parent's mirroring counts here, because a member's own was undone in
                // the vertex order when merging.
                out.push_back({MergedMesh(*key, members), d.material, d.layer, Determinant3(model) < 0, {{model, d.material->color}}});
                continue;
            }
        }
        // Reached also by a group with a single member, which becomes an instance like the rest.
        const Material& m = *d.material;
        const bool mirrored = Determinant3(d.model) < 0;
        // The key holds lighting values rather than the material, so materials that differ only in
        // colour share a batch. It maps to an index because out may reallocate: with 3 batches
        // present a new key gets 3, the slot the push below fills.
        auto [it, added] = batchOf.try_emplace(InstanceKey{d.mesh.get(), d.layer, mirrored, m.ambient, m.diffuse, m.specular, m.shininess, m.unlit},
                                               out.size());
        if (added) out.push_back({d.mesh, d.material, d.layer, mirrored, {}});
        out[it->second].instances.push_back({d.model, m.color});
    }
    // A group missing for even one call loses its mesh and is built again when it returns.
    std::erase_if(merged_, [&](const auto& entry) { return entry.second.lastFrame != frame_; });
}

}  // namespace engine
