#pragma once
// Expectations on wall pieces shared by the shape tests.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop::geometrytest {

/// A level file held as text, parsed at once (the test fails on a format error).
inline LevelData Level(const std::string& json) {
    LevelData data = LevelData::FromText("test.json", json);
    EXPECT_TRUE(data.IsValid()) << json << ": " << data.LoadError();
    return data;
}

/// The back quad c1..c4 of a piece in the XY plane.
using Quad = std::array<engine::Vector2, 4>;

/// `piece` has the back quad `quad` at z = -wallLength and the same quad in front at +wallLength.
inline void ExpectPiece(const WallPieceGeometry& piece, const Quad& quad, float wallLength, const std::string& what) {
    constexpr float kTolerance = 2e-5f;
    for (size_t i = 0; i < 4; ++i) {
        for (size_t layer = 0; layer < 2; ++layer) {
            const engine::Vector3& c = piece.corners[i + 4 * layer];
            EXPECT_NEAR(c.x, quad[i].x, kTolerance) << what << " c" << i + 1 + 4 * layer;
            EXPECT_NEAR(c.y, quad[i].y, kTolerance) << what << " c" << i + 1 + 4 * layer;
            EXPECT_FLOAT_EQ(c.z, layer ? wallLength : -wallLength) << what << " c" << i + 1 + 4 * layer;
        }
    }
}

/// Twice the signed area of the back quad: negative when c1..c4 run clockwise.
inline float SignedArea2(const WallPieceGeometry& piece) {
    float sum = 0;
    for (size_t i = 0; i < 4; ++i) {
        const auto& a = piece.corners[i];
        const auto& b = piece.corners[(i + 1) % 4];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

/// Every piece runs clockwise, as the mesh's outward faces need.
inline void ExpectAllClockwise(const LevelObjectGeometry& geometry, const std::string& what) {
    for (size_t i = 0; i < geometry.pieces.size(); ++i) EXPECT_LT(SignedArea2(geometry.pieces[i]), 0) << what << " piece " << i;
}

}  // namespace Tarnwick::Spindrop::geometrytest
