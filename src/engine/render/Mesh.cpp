/*
 * Stores triangle meshes, builds the primitive shapes and keeps counters that tell holders of
 * copies when to rebuild. The setters replace whole arrays and end in Changed, which raises both
 * the mesh's own version and the one shared by all meshes. Vertices come first: setting them
 * refreshes the bounds and fits the normals to the new count, which SetNormals then has to match.
 * The Create functions fill local arrays, hand them over in that order and finish with the
 * normals.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/io/StateWriter.h"

namespace engine {

namespace {
// Shared by all meshes and not atomic, so meshes must not be changed from several threads at once.
std::uint64_t anyVersion = 1;
}  // namespace

void Mesh::Changed() {
    ++version_;
    ++anyVersion;
}

std::uint64_t Mesh::AnyVersion() { return anyVersion; }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Keeps one normal per vertex. With an unchanged count the old normals stay, so a deformed
    // mesh needs RecalculateNormals; with a new count they are zero until then.
    if (normals_.size() != vertices_.size()) normals_.assign(vertices_.size(), Vector3{});
    RecalculateBounds();
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    triangles_ = std::move(triangles);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    normals_.clear();
    bounds_ = {};
    Changed();
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{});
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Clockwise winding seen from the front in a left-handed space.
        Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // Left unnormalised, the cross product is twice the triangle's area long, so larger
        // triangles weigh more. For (0,0,0), (0,1,0), (1,0,0) it is (0,0,-1), towards a viewer
        // looking along +z.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) n = n.Normalized();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != vertices_.size()) return;
    normals_ = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin from stretching the box: x from 2
    // to 6 gives centre 4 and extent 2.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::shared_ptr<Mesh> Mesh::CreateSphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "sphere";
    std::vector<Vector3> v;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        // An extra vertex per ring repeats the first angle to close the seam, so 24 segments and
        // 16 rings give 25 * 17 = 425 vertices. Both counts are divisors and must be positive.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            v.push_back({radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi), radius * std::sin(phi) * std::sin(theta)});
        }
    }
    auto idx = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At a pole a whole row of vertices coincides, so one triangle of each quad there has
            // practically no area and adds practically nothing to the normals.
            t.insert(t.end(), {idx(r, s), idx(r, s + 1), idx(r + 1, s)});
            t.insert(t.end(), {idx(r, s + 1), idx(r + 1, s + 1), idx(r + 1, s)});
        }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cylinder";
    std::vector<Vector3> v;
    std::vector<std::uint32_t> t;
    float h = height * 0.5f;
    // Side: separate vertices from the caps so their normals stay sharp.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float x = radius * std::cos(a), z = radius * std::sin(a);
        v.push_back({x, -h, z});
        v.push_back({x, h, z});
    }
    for (int s = 0; s < segments; ++s) {
        auto b = static_cast<std::uint32_t>(s * 2);
        t.insert(t.end(), {b, b + 1, b + 2});
        t.insert(t.end(), {b + 1, b + 3, b + 2});
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? h : -h;
        auto centre = static_cast<std::uint32_t>(v.size());
        v.push_back({0, y, 0});
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            v.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
        for (int s = 0; s < segments; ++s) {
            auto a = centre + 1 + static_cast<std::uint32_t>(s);
            // Seen from outside, the angle runs opposite ways round on the two caps, so they need
            // opposite index orders to both face outward.
            if (cap)
                t.insert(t.end(), {centre, a + 1, a});
            else
                t.insert(t.end(), {centre, a, a + 1});
        }
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    Vector3 e = size * 0.5f;
    std::vector<Vector3> v;
    std::vector<std::uint32_t> t;
    // Four vertices per face so each face keeps its own normal.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product would vanish.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 w = Vector3::Cross(n, u);
        auto base = static_cast<std::uint32_t>(v.size());
        for (int k = 0; k < 4; ++k) {
            // k walks round the face as (-,-), (+,-), (+,+), (-,+), so the two triangles share a
            // diagonal. Size (2, 4, 6) puts the first corner of the +x face at (1, -2, -3).
            float su = (k == 0 || k == 3) ? -1.0f : 1.0f;
            float sw = (k < 2) ? -1.0f : 1.0f;
            Vector3 p = n + u * su + w * sw;
            v.push_back(Vector3::Scale(p, e));
        }
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    // Make every face wind so that its computed normal points outward.
    const auto& verts = mesh->Vertices();
    std::vector<std::uint32_t> tri = mesh->Triangles();
    for (size_t i = 0; i < tri.size(); i += 3) {
        Vector3 a = verts[tri[i]], b = verts[tri[i + 1]], c = verts[tri[i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The box is centred on the origin, so a triangle's centroid points outward; a negative
        // dot product means reversed winding, which swapping two indices flips.
        if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f)) < 0) std::swap(tri[i + 1], tri[i + 2]);
    }
    mesh->SetTriangles(std::move(tri));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCup(float radius, float height, float wall, int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cup";
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<std::uint32_t> t;
    // The limits keep a thick wall from making the inner radius negative or lifting the floor
    // above the rim. The defaults give an inner radius of 0.45 and a floor top at -0.45.
    const float h = height * 0.5f, inner = std::max(radius - wall, 0.0f), floorTop = -h + std::min(wall, height);
    auto around = [&](int s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return Vector3{std::cos(a), 0, std::sin(a)};
    };
    // One band of quads around the axis from ring (r0, y0) to ring (r1, y1), each vertex with
    // the normal `normalOf` gives for its direction from the axis; winding is fixed below.
    auto band = [&](float r0, float y0, float r1, float y1, auto normalOf) {
        auto base = static_cast<std::uint32_t>(v.size());
        for (int s = 0; s <= segments; ++s) {
            Vector3 d = around(s);
            v.push_back({d.x * r0, y0, d.z * r0});
            v.push_back({d.x * r1, y1, d.z * r1});
            n.push_back(normalOf(d));
            n.push_back(normalOf(d));
        }
        for (int s = 0; s < segments; ++s) {
            auto b = base + static_cast<std::uint32_t>(s * 2);
            t.insert(t.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
        }
    };
    const Vector3 up{0, 1, 0}, down{0, -1, 0};
    band(radius, -h, radius, h, [](Vector3 d) { return d; });                 // outer side
    band(inner, floorTop, inner, h, [](Vector3 d) { return d * -1.0f; });     // inner side
    band(inner, h, radius, h, [&](Vector3) { return up; });                   // rim
    band(0, floorTop, inner, floorTop, [&](Vector3) { return up; });          // floor, inside
    band(0, -h, radius, -h, [&](Vector3) { return down; });                   // bottom, outside
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    // Fix each triangle's winding so its computed normal agrees with the vertex normals.
    std::vector<std::uint32_t> tri = mesh->Triangles();
    const auto& verts = mesh->Vertices();
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vector3 face = Vector3::Cross(verts[tri[i + 1]] - verts[tri[i]], verts[tri[i + 2]] - verts[tri[i]]);
        // Some surfaces of the cup face its axis, so the intended normal decides here, not the
        // direction from the origin. Zero-area triangles at the floor's centre give 0 and stay as
        // they are.
        if (Vector3::Dot(face, n[tri[i]]) < 0) std::swap(tri[i + 1], tri[i + 2]);
    }
    mesh->SetTriangles(std::move(tri));
    // Moved only now because the loop above reads n. RecalculateNormals would shade the seam
    // unevenly, since each copy of a seam vertex has triangles on one side only.
    mesh->SetNormals(std::move(n));
    return mesh;
}

Mesh& MeshHolder::GetOrCreateMesh() {
    // An existing mesh may be shared with other holders, so filling it in place changes theirs
    // too.
    if (!mesh) mesh = std::make_shared<Mesh>();
    return *mesh;
}

void MeshHolder::DescribeState(StateWriter& out) const {
    out.Field("vertexCount", static_cast<int>(mesh ? mesh->Vertices().size() : 0));
    out.Field("indexCount", static_cast<int>(mesh ? mesh->Triangles().size() : 0));
}

}  // namespace engine
