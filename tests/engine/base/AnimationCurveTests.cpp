/*
 * Evaluates animation curves at chosen times and compares the results with values worked out by
 * hand. A table of cases covers interpolation, the ends and key order at construction; separate
 * tests cover adding keys later and the ready-made overshoot curve.
 */
#include <gtest/gtest.h>

#include "engine/base/AnimationCurve.h"

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

/// Test output names the case, not the bytes of its record.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.name; }

class AnimationCurveEvaluate : public testing::TestWithParam<CurveCase> {};

// An empty curve gives 0. Outside the keys the nearest end value holds whatever its tangents: the
// single key of value 7 has tangents of 1 and still gives 7 at time -3. Between flat keys at a
// quarter, 3 * 0.0625 - 2 * 0.015625 = 0.15625.
TEST_P(AnimationCurveEvaluate, GivesTheHermiteValueAndHoldsTheEndsOutsideTheKeys) {
    EXPECT_NEAR(GetParam().curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

// Flat tangents from (0, 0) to (1, 1): h01(s) = 3s^2 - 2s^3.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveEvaluate,
    testing::Values(CurveCase{"Empty", AnimationCurve(), 0.5f, 0}, CurveCase{"SingleKey", AnimationCurve({{2, 7, 1, 1}}), -3, 7},
                    CurveCase{"BeforeRange", AnimationCurve::Linear(1, 2, 3, 6), 0, 2},
                    CurveCase{"AfterRange", AnimationCurve::Linear(1, 2, 3, 6), 9, 6},
                    CurveCase{"LinearMiddle", AnimationCurve::Linear(1, 2, 3, 6), 2.5f, 5},
                    CurveCase{"EaseInOutQuarter", AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
                    CurveCase{"EaseInOutHalf", AnimationCurve::EaseInOut(), 0.5f, 0.5f},
                    CurveCase{"OnInnerKey", AnimationCurve({{0, 0, 0, 0}, {0.5f, 3, 0, 0}, {1, 1, 0, 0}}), 0.5f, 3},
                    // s = 0.5 in [0.5, 1] with value 3 -> 1 and tangents 0 there: the Hermite middle.
                    CurveCase{"SecondSegment", AnimationCurve({{0, 0, 0, 0}, {0.5f, 3, 0, 0}, {1, 1, 0, 0}}), 0.75f, 2},
                    // Tangent 4 leaving (0, 0) towards (1, 0): h10(0.5) * 1 * 4 = 0.125 * 4.
                    CurveCase{"OutTangent", AnimationCurve({{0, 0, 0, 4}, {1, 0, 0, 0}}), 0.5f, 0.5f},
                    CurveCase{"KeysSortedOnConstruction", AnimationCurve({{1, 6, 0, 0}, {0, 2, 0, 0}}), 0.5f, 4}),
    [](const testing::TestParamInfo<CurveCase>& param) { return std::string(param.param.name); });

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    // Added last, first and middle, so each later key has to be placed before one already there.
    curve.AddKey({1, 10, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({0.5f, 5, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Keys()[2].time, 1);
}

TEST(AnimationCurve, OvershootRisesPastOneAndSettlesOnIt) {
    AnimationCurve curve = AnimationCurve::Overshoot(1.1f);
    EXPECT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.7f), 1.1f);
    EXPECT_EQ(curve.Evaluate(1), 1);
    float previous = 0;
    // Summing 0.05 may end just short of 0.7 or just past it, so the peak has its own check above.
    for (float t = 0.05f; t <= 0.7f; t += 0.05f) {  // no dip on the way up
        EXPECT_GE(curve.Evaluate(t), previous) << t;
        previous = curve.Evaluate(t);
    }
    // Halfway between the peak at 0.7 and the end at 1, the curve is still coming down from above.
    EXPECT_GT(curve.Evaluate(0.85f), 1);
}

}  // namespace
}  // namespace engine
