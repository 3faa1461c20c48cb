#include <gtest/gtest.h>

#include "bot/FrameTimeHistogram.h"

namespace Tarnwick::Spindrop {
namespace {

TEST(FrameTimeHistogram, PercentilesComeWithinAPercentOfTheSortedFrames) {
    FrameTimeHistogram frames;
    EXPECT_EQ(frames.Percentile(0.5), 0);
    for (int ms = 1; ms <= 1000; ++ms) frames.Add(0.01 * ms);  // 0.01 ms to 10 ms, evenly
    frames.Add(1e-6);                                          // below the lowest bin
    frames.Add(1e7);                                           // above the highest
    EXPECT_EQ(frames.Count(), 1002u);
    struct Case {
        double p, expected;  // expected: the frame of rank p * (frames - 1) in the sorted list
    };
    for (const Case& c : {Case{0.5, 5.0}, Case{0.99, 9.9}, Case{0.1, 1.0}})
        EXPECT_NEAR(frames.Percentile(c.p), c.expected, 0.01 * c.expected) << c.p;
    EXPECT_LT(frames.Percentile(0), 0.0011);
    EXPECT_GT(frames.Percentile(1), 9e4);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
