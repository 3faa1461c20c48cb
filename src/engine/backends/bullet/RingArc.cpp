#include "engine/backends/bullet/RingArc.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/bullet/BulletShapes.h"

namespace engine::backends {

namespace {

btScalar Cross(const btVector3& a, const btVector3& b) { return a.x() * b.y() - a.y() * b.x(); }
btScalar Dot(const btVector3& a, const btVector3& b) { return a.x() * b.x() + a.y() * b.y(); }
btVector3 Flat(const btVector3& p) { return {p.x(), p.y(), 0}; }

/// One ring piece: the corners' radii, depths and end directions (from -> to counter-clockwise).
struct RingPiece {
    int child;
    btScalar inner, outer, zLow, zHigh;
    btVector3 from, to;
    btScalar degrees;   ///< angle from `from` to `to`
    btScalar chordGap;  ///< how much nearer the axis the middle of the inner face is than its ends
};

/// The piece child `index` is, when it is a ring piece.
bool AsRingPiece(const btCompoundShape& compound, int index, RingPiece& piece) {
    const btCollisionShape* shape = compound.getChildShape(index);
    if (shape->getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE || shape->getUserIndex() != PieceHullShape::kTag) return false;
    const auto& hull = *static_cast<const PieceHullShape*>(shape);
    if (hull.getNumPoints() != 8 || !hull.HasFeatures() || !(hull.getLocalScaling() == btVector3(1, 1, 1))) return false;
    btVector3 points[8];
    for (int i = 0; i < 8; ++i) points[i] = compound.getChildTransform(index)(hull.getUnscaledPoints()[i]);
    std::sort(points, points + 8, [](const btVector3& a, const btVector3& b) { return a.z() < b.z(); });
    btScalar extent = 0;
    for (const btVector3& p : points) extent = std::max(extent, p.length());
    const btScalar eps = 1e-5f * std::max<btScalar>(extent, 1e-3f);
    // Two depths of four corners each, the same four in the plane at both.
    if (points[3].z() - points[0].z() > eps || points[7].z() - points[4].z() > eps || points[4].z() - points[3].z() <= eps) return false;
    for (int i = 0; i < 4; ++i) {
        bool twin = false;
        for (int j = 4; j < 8 && !twin; ++j) twin = (Flat(points[i]) - Flat(points[j])).length() <= eps;
        if (!twin) return false;
    }
    // In the plane: two corners on an inner circle, two on an outer one, pairwise on two rays.
    btVector3 flat[4];
    for (int i = 0; i < 4; ++i) flat[i] = Flat(points[i]);
    std::sort(flat, flat + 4, [](const btVector3& a, const btVector3& b) { return a.length2() < b.length2(); });
    const btScalar inner = flat[0].length(), outer = flat[3].length();
    if (flat[1].length() - inner > eps || outer - flat[2].length() > eps || outer - inner <= eps || inner <= eps) return false;
    btVector3 rays[2];
    for (int k = 0; k < 2; ++k) {
        btVector3 in = flat[k] / flat[k].length();
        int match = -1;
        for (int j = 2; j < 4; ++j) {
            btVector3 out = flat[j] / flat[j].length();
            if (std::abs(Cross(in, out)) * outer <= eps && Dot(in, out) > 0) match = j;
        }
        if (match < 0) return false;
        rays[k] = in;
    }
    btScalar turn = Cross(rays[0], rays[1]);
    if (std::abs(turn) * inner <= eps) return false;
    piece.child = index;
    piece.inner = inner;
    piece.outer = outer;
    piece.zLow = points[0].z();
    piece.zHigh = points[7].z();
    piece.from = turn > 0 ? rays[0] : rays[1];
    piece.to = turn > 0 ? rays[1] : rays[0];
    btScalar angle = std::atan2(Cross(piece.from, piece.to), Dot(piece.from, piece.to));
    piece.degrees = angle * SIMD_DEGS_PER_RAD;
    piece.chordGap = inner * (1 - std::cos(angle * 0.5f));
    return piece.degrees < kMaxRingBoxDegrees;
}

bool SameRing(const RingPiece& a, const RingPiece& b, btScalar eps) {
    return std::abs(a.inner - b.inner) <= eps && std::abs(a.outer - b.outer) <= eps && std::abs(a.zLow - b.zLow) <= eps &&
           std::abs(a.zHigh - b.zHigh) <= eps;
}

}  // namespace

std::vector<std::pair<btVector3, btVector3>> RingArc::Boxes() const {
    const int stretches = closed ? 12 : std::max(1, static_cast<int>(std::ceil(degrees / kMaxRingBoxDegrees)));
    const btScalar step = (closed ? 360 : degrees) / static_cast<btScalar>(stretches) * SIMD_RADS_PER_DEG;
    std::vector<std::pair<btVector3, btVector3>> boxes;
    for (int i = 0; i < stretches; ++i) {
        const btVector3 a = from.rotate(btVector3(0, 0, 1), step * static_cast<btScalar>(i));
        const btVector3 b = i + 1 == stretches && !closed ? to : from.rotate(btVector3(0, 0, 1), step * static_cast<btScalar>(i + 1));
        btVector3 lo = a * inner, hi = lo;
        auto grow = [&](const btVector3& p) {
            lo.setMin(p);
            hi.setMax(p);
        };
        grow(a * outer);
        grow(b * inner);
        grow(b * outer);
        // The outer circle reaches farthest along an axis where the stretch crosses that axis.
        for (const btVector3& axis : {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(-1, 0, 0), btVector3(0, -1, 0)})
            if (Cross(a, axis) >= 0 && Cross(axis, b) >= 0) grow(axis * outer);
        // Rounding of the turned directions: a little room.
        const btVector3 grown(margin + 1e-5f * outer, margin + 1e-5f * outer, margin);
        lo.setZ(zLow);
        hi.setZ(zHigh);
        boxes.emplace_back(lo - grown, hi + grown);
    }
    return boxes;
}

ClosestPoint RingArc::Closest(const btVector3& p) const {
    ClosestPoint c;
    const btVector3 q = Flat(p);
    const btVector3 up(0, 0, 1);
    const btScalar r = q.length();
    // Outward normals of the two end planes.
    const btVector3 fromSide(from.y(), -from.x(), 0), toSide(-to.y(), to.x(), 0);
    bool between = r > SIMD_EPSILON;
    if (between && !closed)
        between = degrees < 180 ? Cross(from, q) >= 0 && Cross(q, to) >= 0 : !(Cross(to, q) > 0 && Cross(q, from) > 0);
    if (between) {
        // Between the ends the nearest point lies in the point's own half-plane through the axis.
        const btVector3 u = q / r;
        const btScalar rc = btClamped(r, inner, outer), zc = btClamped(p.z(), zLow, zHigh);
        const btScalar dr = r - rc, dz = p.z() - zc;
        if (dr != 0 || dz != 0) {
            c.distance = btSqrt(dr * dr + dz * dz);
            c.point = u * rc + up * zc;
            c.normal = (u * dr + up * dz) / c.distance;
            c.onFace = (dr == 0) != (dz == 0);
        } else {
            // Inside: out through the nearest side; an end face is a side only where the point faces it.
            auto endGap = [&](const btVector3& along, btScalar across) { return closed || Dot(q, along) <= 0 ? SIMD_INFINITY : across; };
            const btVector3 normals[6] = {-u, u, -up, up, fromSide, toSide};
            const btScalar gaps[6] = {r - inner, outer - r, p.z() - zLow, zHigh - p.z(), endGap(from, Cross(from, q)), endGap(to, Cross(q, to))};
            int side = static_cast<int>(std::min_element(gaps, gaps + 6) - gaps);
            c.normal = normals[side];
            c.point = p + c.normal * gaps[side];
            c.distance = -gaps[side];
        }
    } else {
        // Beyond the ends: the nearest point is on one of the end faces.
        btScalar best = SIMD_INFINITY;
        for (const auto& [along, side] : {std::pair{from, fromSide}, std::pair{to, toSide}}) {
            const btScalar s = Dot(q, along), t = Dot(q, side);
            const btScalar sc = btClamped(s, inner, outer), zc = btClamped(p.z(), zLow, zHigh);
            const btScalar d2 = t * t + (s - sc) * (s - sc) + (p.z() - zc) * (p.z() - zc);
            if (d2 >= best) continue;
            best = d2;
            c.point = along * sc + up * zc;
            c.distance = btSqrt(d2);
            c.normal = c.distance > SIMD_EPSILON ? (p - c.point) / c.distance : side;
            c.onFace = s == sc && p.z() == zc;
        }
    }
    // The margin belongs to the surface, as with the pieces' hulls.
    c.point += c.normal * margin;
    c.distance -= margin;
    return c;
}

std::vector<RingArc> FindRingArcs(const btCompoundShape& compound, std::vector<int>& arcOf) {
    const int children = compound.getNumChildShapes();
    arcOf.assign(static_cast<size_t>(children), -1);
    std::vector<RingPiece> pieces;
    for (int i = 0; i < children; ++i) {
        RingPiece piece;
        if (AsRingPiece(compound, i, piece)) pieces.push_back(piece);
    }
    std::vector<RingArc> arcs;
    if (pieces.size() < 2) return arcs;
    // Rings by their radii and depths, then each ring's pieces by angle, so that a run's pieces
    // follow one another; a piece whose start is its predecessor's end continues the run.
    std::vector<std::vector<RingPiece>> rings;
    for (const RingPiece& piece : pieces) {
        const btScalar eps = 1e-5f * std::max<btScalar>(piece.outer, 1e-3f);
        auto ring = std::find_if(rings.rbegin(), rings.rend(), [&](const std::vector<RingPiece>& r) { return SameRing(r.front(), piece, eps); });
        if (ring != rings.rend()) ring->push_back(piece);
        else rings.push_back({piece});
    }
    for (std::vector<RingPiece>& ring : rings) {
        auto angleOf = [](const btVector3& d) { return std::atan2(d.y(), d.x()); };
        std::sort(ring.begin(), ring.end(), [&](const RingPiece& a, const RingPiece& b) {
            btScalar x = angleOf(a.from), y = angleOf(b.from);
            return x != y ? x < y : a.child < b.child;
        });
        // Runs of pieces each starting where the one before ends.
        std::vector<std::pair<size_t, size_t>> runs;  // [first, end) in `ring`
        for (size_t k = 0; k < ring.size(); ++k) {
            const btScalar eps = 1e-5f * std::max<btScalar>(ring[k].outer, 1e-3f);
            if (k > 0 && (ring[k].from - ring[k - 1].to).length() * ring[k].outer <= eps) runs.back().second = k + 1;
            else runs.emplace_back(k, k + 1);
        }
        // The run across the half-turn where the angles were cut joins the first one.
        std::vector<std::vector<const RingPiece*>> chains;
        for (auto [first, end] : runs) {
            chains.emplace_back();
            for (size_t k = first; k < end; ++k) chains.back().push_back(&ring[k]);
        }
        const btScalar eps = 1e-5f * std::max<btScalar>(ring.front().outer, 1e-3f);
        if (chains.size() > 1 && (chains.front().front()->from - chains.back().back()->to).length() * ring.front().outer <= eps) {
            chains.back().insert(chains.back().end(), chains.front().begin(), chains.front().end());
            chains.erase(chains.begin());
        }
        for (const std::vector<const RingPiece*>& chain : chains) {
            if (chain.size() < 2) continue;
            RingArc arc;
            arc.inner = chain.front()->inner;
            arc.outer = chain.front()->outer;
            arc.zLow = chain.front()->zLow;
            arc.zHigh = chain.front()->zHigh;
            arc.from = chain.front()->from;
            arc.to = chain.back()->to;
            for (const RingPiece* piece : chain) {
                // The arc holds every piece: its inner circle touches the middle of the nearest flat inner face.
                arc.inner = std::min(arc.inner, piece->inner - piece->chordGap);
                arc.outer = std::max(arc.outer, piece->outer);
                arc.zLow = std::min(arc.zLow, piece->zLow);
                arc.zHigh = std::max(arc.zHigh, piece->zHigh);
                arc.degrees += piece->degrees;
                arc.margin = std::max(arc.margin, compound.getChildShape(piece->child)->getMargin());
                arcOf[static_cast<size_t>(piece->child)] = static_cast<int>(arcs.size());
            }
            // A whole ring: the last piece ends where the first begins.
            arc.closed = chains.size() == 1 && chain.size() == ring.size() && (arc.from - arc.to).length() * arc.outer <= eps && arc.degrees > 180;
            arcs.push_back(arc);
        }
    }
    return arcs;
}

}  // namespace engine::backends
