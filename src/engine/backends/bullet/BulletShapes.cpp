#include "engine/backends/bullet/BulletShapes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <tuple>

#include "engine/backends/bullet/BulletSettings.h"

namespace engine::backends {

namespace {

struct Edge {
    int a, b, face0, face1;
};


bool OnPlane(const btVector4& q, const btVector3& p, btScalar eps) { return std::abs(btVector3(q.x(), q.y(), q.z()).dot(p) - q.w()) <= eps; }

/// Adds the plane unless one with the same normal and offset is known.
void AddPlane(std::vector<btVector4>& planes, const btVector3& normal, btScalar offset, btScalar eps) {
    bool known = std::any_of(planes.begin(), planes.end(), [&](const btVector4& q) {
        return btVector3(q.x(), q.y(), q.z()).dot(normal) > 1 - 1e-6f && std::abs(q.w() - offset) < eps;
    });
    if (!known) planes.emplace_back(normal.x(), normal.y(), normal.z(), offset);
}

/// The edge from point a to point b, when exactly two of the planes hold both.
std::optional<Edge> EdgeOf(const std::vector<btVector4>& planes, const std::vector<btVector3>& points, int a, int b, btScalar eps) {
    int faces[2] = {-1, -1}, shared = 0;
    for (size_t f = 0; f < planes.size(); ++f)
        if (OnPlane(planes[f], points[static_cast<size_t>(a)], eps) && OnPlane(planes[f], points[static_cast<size_t>(b)], eps))
            faces[std::min(shared++, 1)] = static_cast<int>(f);
    if (shared != 2) return std::nullopt;
    return Edge{a, b, faces[0], faces[1]};
}

/// Face planes and edges of the hull of a few points, by trying every plane through three of them.
void SearchFeatures(const std::vector<btVector3>& points, btScalar eps, std::vector<btVector4>& planes, std::vector<Edge>& edges) {
    int n = static_cast<int>(points.size());
    // Every plane through three points with all points on its inner side is a face plane.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c) {
                btVector3 normal = (points[static_cast<size_t>(b)] - points[static_cast<size_t>(a)]).cross(points[static_cast<size_t>(c)] - points[static_cast<size_t>(a)]);
                btScalar length = normal.length();
                if (length < eps * eps) continue;
                // Most triples cut through the hull: stop at the first points on both sides.
                const btScalar side = eps * length;
                bool above = false, below = false;
                for (int i = 0; i < n && !(above && below); ++i) {
                    btScalar s = normal.dot(points[static_cast<size_t>(i)] - points[static_cast<size_t>(a)]);
                    above |= s > side;
                    below |= s < -side;
                }
                if (above && below) continue;
                normal /= above ? -length : length;
                AddPlane(planes, normal, normal.dot(points[static_cast<size_t>(a)]), eps);
            }
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            std::optional<Edge> edge = EdgeOf(planes, points, a, b, eps);
            if (!edge) continue;
            // Two points on one edge line are an edge only with no third point between them.
            bool between = false;
            for (int c = 0; c < n && !between; ++c) {
                if (c == a || c == b) continue;
                btVector3 ab = points[static_cast<size_t>(b)] - points[static_cast<size_t>(a)], ac = points[static_cast<size_t>(c)] - points[static_cast<size_t>(a)];
                btScalar t = ab.dot(ac) / ab.length2();
                between = t > 0 && t < 1 && (ac - ab * t).length() <= eps;
            }
            if (!between) edges.push_back(*edge);
        }
}

// Without a popcount instruction in the target's base set, std::popcount is a library call.
std::uint32_t DropLowestBit(std::uint32_t bits) { return bits & (bits - 1); }

/// Face planes and edges of a closed convex mesh, read from its triangles (indices into
/// `points`); false when the triangles do not bound a convex solid with every point a corner,
/// or when they have more planes than a piece hull keeps (the search then decides).
bool FeaturesFromTriangles(const std::vector<btVector3>& points, const std::vector<int>& triangles, btScalar eps,
                           std::vector<btVector4>& planes, std::vector<Edge>& edges) {
    btVector3 centre(0, 0, 0);
    for (const btVector3& p : points) centre += p;
    centre /= static_cast<btScalar>(points.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const btVector3& a = points[static_cast<size_t>(triangles[t])];
        btVector3 normal = (points[static_cast<size_t>(triangles[t + 1])] - a).cross(points[static_cast<size_t>(triangles[t + 2])] - a);
        btScalar length = normal.length();
        if (length < eps * eps) continue;
        normal /= normal.dot(a - centre) < 0 ? -length : length;  // outward, whatever the winding
        AddPlane(planes, normal, normal.dot(a), eps);
        if (planes.size() > static_cast<size_t>(PieceHullShape::kMaxPlanes)) return false;
    }
    // Convex: no point above any face plane; closed with every point a corner: on three planes
    // or more, and Euler's V - E + F = 2. Which planes hold each point is kept as bits, so that
    // an edge's two faces are the planes both its ends lie on.
    static_assert(PieceHullShape::kMaxPlanes <= 32 && PieceHullShape::kMaxFeaturePoints <= 32);
    std::uint32_t onPlanes[PieceHullShape::kMaxFeaturePoints] = {};
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t f = 0; f < planes.size(); ++f) {
            const btVector4& q = planes[f];
            btScalar above = btVector3(q.x(), q.y(), q.z()).dot(points[i]) - q.w();
            if (above > eps) return false;
            if (above >= -eps) onPlanes[i] |= 1u << f;
        }
        if (DropLowestBit(DropLowestBit(onPlanes[i])) == 0) return false;  // on fewer than three
    }
    std::uint32_t joined[PieceHullShape::kMaxFeaturePoints] = {};  // bit b of joined[a]: edge a-b seen
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            int a = triangles[t + static_cast<size_t>(k)], b = triangles[t + static_cast<size_t>((k + 1) % 3)];
            if (a > b) std::swap(a, b);
            if (a == b || (joined[a] >> b & 1u)) continue;
            std::uint32_t shared = onPlanes[a] & onPlanes[b], second = DropLowestBit(shared);
            if (second == 0 || DropLowestBit(second) != 0) continue;  // not on exactly two
            joined[a] |= 1u << b;
            edges.push_back(Edge{a, b, std::countr_zero(shared), std::countr_zero(second)});
        }
    return static_cast<int>(points.size()) - static_cast<int>(edges.size()) + static_cast<int>(planes.size()) == 2;
}

/// The corner each vertex of a wall piece's mesh stands for: four vertices per face, the faces
/// in the order the level builder adds them (back, the four sides, front).
constexpr std::array<int, 24> kPieceCornerOf = {0, 1, 2, 3, 0, 4, 5, 1, 1, 5, 6, 2, 2, 6, 7, 3, 0, 3, 7, 4, 5, 4, 7, 6};

/// The vertex at which each corner of a wall piece's mesh first appears.
constexpr std::array<int, 8> kPieceCornerVertex = [] {
    std::array<int, 8> first{};
    for (int v = static_cast<int>(kPieceCornerOf.size()) - 1; v >= 0; --v) first[static_cast<size_t>(kPieceCornerOf[static_cast<size_t>(v)])] = v;
    return first;
}();

/// Whether `vertices` are laid out as a wall piece's mesh with eight corners that stay distinct
/// when placed; `corners` then holds them, placed, in the order in which a search for the
/// distinct placed vertices would find them. Only eight of the 24 vertices are placed.
template <typename Place>
bool PieceCorners(const std::vector<Vector3>& vertices, const Place& place, std::vector<btVector3>& corners) {
    if (vertices.size() != kPieceCornerOf.size()) return false;
    for (size_t v = 0; v < vertices.size(); ++v)
        if (!(vertices[v] == vertices[static_cast<size_t>(kPieceCornerVertex[static_cast<size_t>(kPieceCornerOf[v])])])) return false;
    for (int vertex : kPieceCornerVertex) corners.push_back(place(vertices[static_cast<size_t>(vertex)]));
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j)
            if (corners[i] == corners[j]) return false;
    return true;
}

}  // namespace

PieceHullShape::PieceHullShape(const std::vector<btVector3>& points, const std::vector<int>* triangles) {
    int n = static_cast<int>(points.size());
    // A piece's few points live in the shape itself rather than in an allocation of their own.
    btVector3* copy = corners_;
    if (n <= kMaxFeaturePoints) {
        m_unscaledPoints.initializeFromBuffer(corners_, n, kMaxFeaturePoints);
    } else {
        m_unscaledPoints.resize(n);
        copy = &m_unscaledPoints[0];
    }
    btVector3 lo = points[0], hi = points[0];
    for (int i = 0; i < n; ++i) {
        const btVector3& p = points[static_cast<size_t>(i)];
        copy[i].setValue(p.x(), p.y(), p.z());
        lo.setMin(p);
        hi.setMax(p);
    }
    // The box recalcLocalAabb would find by six support searches, with the margin the shape has
    // until the next line (Bullet's default); getAabb adds the hull margin on top.
    setCachedLocalAabb(lo - btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin),
                       hi + btVector3(m_collisionMargin, m_collisionMargin, m_collisionMargin));
    setMargin(kHullMargin);
    setUserIndex(kTag);
    if (n < 4 || n > kMaxFeaturePoints) return;
    const btScalar eps = 1e-5f * std::max<btScalar>((hi - lo).length(), 1e-3f);
    // A level builds thousands of hulls: the working lists keep their room from one to the next.
    thread_local std::vector<btVector4> planes;
    thread_local std::vector<Edge> edges;
    planes.clear();
    edges.clear();
    if (!triangles || !FeaturesFromTriangles(points, *triangles, eps, planes, edges)) {
        planes.clear();
        edges.clear();
        SearchFeatures(points, eps, planes, edges);
    }
    // Flat or degenerate hulls are left to the general test.
    if (planes.size() < 4 || planes.size() > kMaxPlanes || edges.size() > kMaxEdges) return;
    for (const btVector4& q : planes) planes_[planeCount_++] = q;
    for (const Edge& e : edges) {
        btVector3 v = points[static_cast<size_t>(e.b)] - points[static_cast<size_t>(e.a)];
        edgeVectors_[edgeCount_] = btVector4(v.x(), v.y(), v.z(), 1 / v.length2());
        edges_[edgeCount_][0] = static_cast<std::uint8_t>(e.a);
        edges_[edgeCount_][1] = static_cast<std::uint8_t>(e.b);
        edgeFaces_[edgeCount_][0] = static_cast<std::uint8_t>(e.face0);
        edgeFaces_[edgeCount_][1] = static_cast<std::uint8_t>(e.face1);
        ++edgeCount_;
    }
}

std::unique_ptr<PieceHullShape> MakeHull(std::vector<btVector3> points) {
    if (points.empty()) return nullptr;
    // Meshes repeat each corner once per face; the hull needs it once.
    auto key = [](const btVector3& v) { return std::make_tuple(v.x(), v.y(), v.z()); };
    std::sort(points.begin(), points.end(), [&](const btVector3& a, const btVector3& b) { return key(a) < key(b); });
    points.erase(std::unique(points.begin(), points.end(), [&](const btVector3& a, const btVector3& b) { return key(a) == key(b); }),
                 points.end());
    return std::make_unique<PieceHullShape>(points);
}

std::unique_ptr<PieceHullShape> MakeMeshHull(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& triangles,
                                             const btMatrix3x3& a, const btVector3& offset) {
    if (vertices.empty()) return nullptr;
    auto place = [&](const Vector3& v) { return a * btVector3(v.x, v.y, v.z) + offset; };
    // Meshes repeat each corner once per face: the corners, and the triangles over them. The
    // lists keep their room from one piece to the next.
    thread_local std::vector<btVector3> corners;
    thread_local std::vector<int> cornerOf, faces;
    auto all = [&] {
        std::vector<btVector3> placed;
        for (const Vector3& v : vertices) placed.push_back(place(v));
        return placed;
    };
    corners.clear();
    if (PieceCorners(vertices, place, corners)) {
        cornerOf.assign(kPieceCornerOf.begin(), kPieceCornerOf.end());
    } else {
        corners.clear();
        cornerOf.resize(vertices.size());
        for (size_t v = 0; v < vertices.size(); ++v) {
            btVector3 p = place(vertices[v]);
            auto same = std::find(corners.begin(), corners.end(), p);
            cornerOf[v] = static_cast<int>(same - corners.begin());
            if (same == corners.end()) corners.push_back(p);
            if (corners.size() > static_cast<size_t>(PieceHullShape::kMaxFeaturePoints)) return MakeHull(all());
        }
    }
    faces.clear();
    for (std::uint32_t index : triangles) {
        if (index >= vertices.size()) return MakeHull(all());
        faces.push_back(cornerOf[index]);
    }
    return std::make_unique<PieceHullShape>(corners, &faces);
}

float FarthestCorner(const btVector3& min, const btVector3& max) {
    btVector3 far(std::max(std::abs(min.x()), std::abs(max.x())), std::max(std::abs(min.y()), std::abs(max.y())),
                  std::max(std::abs(min.z()), std::abs(max.z())));
    return far.length();
}

}  // namespace engine::backends
