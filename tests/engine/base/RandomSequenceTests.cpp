#include "engine/base/RandomSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

TEST(RandomSequence, GivesThePublishedSplitMix64Sequence) {
    // The reference values of SplitMix64 from seed 0: a compiler or platform that computed the
    // mix differently would make other mazes from the same seed.
    RandomSequence random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(random.Next(), 0x06C45D188009454Full);
}

TEST(RandomSequence, BelowAndUnitStayInTheirRangesAndReachTheirEnds) {
    RandomSequence random(7);
    std::vector<int> seen(5, 0);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto k = random.Below(5);
        ASSERT_LT(k, 5u);
        ++seen[k];
        const float u = random.Unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
    }
    for (int count : seen) EXPECT_GT(count, 150);  // about 200 each
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

}  // namespace
}  // namespace engine
