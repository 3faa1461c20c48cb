#pragma once
// Triangle meshes: vertex positions, the triangle indices of submesh 0, normals and bounds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Axis-aligned box given by its centre and half extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    /// Replaces the vertices (the triangles must be set again if they no longer fit).
    void SetVertices(std::vector<Vector3> vertices);
    /// Triangle indices of submesh 0, three per triangle, clockwise seen from the front.
    void SetTriangles(std::vector<std::uint32_t> triangles);
    /// Per-vertex normals as the normalised sum of the face normals of the triangles using it.
    void RecalculateNormals();
    /// Replaces the per-vertex normals (one per vertex, else ignored), for surfaces that
    /// should shade smoother than their facets.
    void SetNormals(std::vector<Vector3> normals);
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    void Clear();
    /// Grows on every change, so renderers and colliders know to rebuild their copies.
    std::uint64_t Version() const { return version_; }
    /// Grows on every change of any mesh, so a holder of copies of many meshes sees at a
    /// glance that none of them changed.
    static std::uint64_t AnyVersion();

    /// Primitive meshes for templates, centred on the origin.
    static std::shared_ptr<Mesh> CreateSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = Vector3::One());
    /// An open cup standing on the y axis: outer and inner walls `wall` apart, a flat rim on
    /// top, a floor `wall` thick; smooth round sides with sharp rim and floor edges.
    static std::shared_ptr<Mesh> CreateCup(float radius = 0.5f, float height = 1.0f, float wall = 0.05f, int segments = 40);

private:
    void Changed();

    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> triangles_;
    std::vector<Vector3> normals_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

/// Holds the mesh of a scene object (shared by copies of a template until one sets its own).
class MeshHolder : public ComponentOf<MeshHolder> {
public:
    std::shared_ptr<Mesh> mesh;
    /// The mesh, created empty on first use so that code can fill it in place.
    Mesh& GetOrCreateMesh();
    void DescribeState(StateWriter& out) const override;
};

}  // namespace engine
