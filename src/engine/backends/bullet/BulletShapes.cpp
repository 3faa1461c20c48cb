#include "engine/backends/bullet/BulletShapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/backends/bullet/BulletSettings.h"

namespace engine::backends {

PieceHullShape::PieceHullShape(const std::vector<btVector3>& points)
    : btConvexHullShape(&points[0].x(), static_cast<int>(points.size()), static_cast<int>(sizeof(btVector3))) {
    setMargin(kHullMargin);
    setUserIndex(kTag);
    int n = static_cast<int>(points.size());
    if (n < 4 || n > kMaxFeaturePoints) return;
    btVector3 lo = points[0], hi = points[0];
    for (const btVector3& p : points) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btScalar eps = 1e-5f * std::max<btScalar>((hi - lo).length(), 1e-3f);
    std::vector<btVector4> planes;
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
                btScalar offset = normal.dot(points[static_cast<size_t>(a)]);
                bool known = std::any_of(planes.begin(), planes.end(), [&](const btVector4& q) {
                    return btVector3(q.x(), q.y(), q.z()).dot(normal) > 1 - 1e-6f && std::abs(q.w() - offset) < eps;
                });
                if (!known) planes.emplace_back(normal.x(), normal.y(), normal.z(), offset);
            }
    auto onPlane = [&](const btVector4& q, const btVector3& p) { return std::abs(btVector3(q.x(), q.y(), q.z()).dot(p) - q.w()) <= eps; };
    struct Edge {
        int a, b, face0, face1;
    };
    std::vector<Edge> edges;
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            int faces[2] = {-1, -1}, shared = 0;
            for (size_t f = 0; f < planes.size(); ++f)
                if (onPlane(planes[f], points[static_cast<size_t>(a)]) && onPlane(planes[f], points[static_cast<size_t>(b)]))
                    faces[std::min(shared++, 1)] = static_cast<int>(f);
            if (shared != 2) continue;
            // Two points on one edge line are an edge only with no third point between them.
            bool between = false;
            for (int c = 0; c < n && !between; ++c) {
                if (c == a || c == b) continue;
                btVector3 ab = points[b] - points[a], ac = points[c] - points[a];
                btScalar t = ab.dot(ac) / ab.length2();
                between = t > 0 && t < 1 && (ac - ab * t).length() <= eps;
            }
            if (!between) edges.push_back({a, b, faces[0], faces[1]});
        }
    // Flat or degenerate hulls are left to the general test.
    if (planes.size() < 4 || planes.size() > kMaxPlanes || edges.size() > kMaxEdges) return;
    for (int i = 0; i < n; ++i) corners_[i] = points[static_cast<size_t>(i)];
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

float FarthestCorner(const btVector3& min, const btVector3& max) {
    btVector3 far(std::max(std::abs(min.x()), std::abs(max.x())), std::max(std::abs(min.y()), std::abs(max.y())),
                  std::max(std::abs(min.z()), std::abs(max.z())));
    return far.length();
}

}  // namespace engine::backends
