#include <gtest/gtest.h>

#include "geometry/SpawnLayout.h"

namespace Tarnwick::Spindrop {
namespace {

TEST(SpawnPositions, FifteenBallsFillTwoLayersOfThreeByThreeRows) {
    auto p = SpawnPositions(15, 0.25f, 0.35f);
    ASSERT_EQ(p.size(), 15u);
    // layers 2, perLayer 8, side 3, origin (-0.25, -0.25, 0.125)
    EXPECT_FLOAT_EQ(p[0].x, -0.25f);
    EXPECT_FLOAT_EQ(p[0].y, -0.25f);
    EXPECT_FLOAT_EQ(p[0].z, 0.125f);
    EXPECT_FLOAT_EQ(p[7].x, 0.0f);  // layer 0: rows of 3, 3, 2
    EXPECT_FLOAT_EQ(p[7].y, 0.25f);
    EXPECT_FLOAT_EQ(p[8].x, -0.25f);  // layer 1 starts over at the origin corner
    EXPECT_FLOAT_EQ(p[8].z, -0.125f);
    EXPECT_FLOAT_EQ(p[14].x, -0.25f);  // layer 1: rows of 3, 3, 1
    EXPECT_FLOAT_EQ(p[14].y, 0.25f);
    EXPECT_FLOAT_EQ(p[14].z, -0.125f);
}

TEST(SpawnPositions, NothingWhenNoLayerFitsOrNoBallIsAsked) {
    EXPECT_TRUE(SpawnPositions(15, 0.8f, 0.35f).empty());
    EXPECT_TRUE(SpawnPositions(0, 0.25f, 0.35f).empty());
    EXPECT_TRUE(SpawnPositions(-3, 0.25f, 0.35f).empty());
}

}  // namespace
}  // namespace Tarnwick::Spindrop
