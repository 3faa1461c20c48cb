#include <gtest/gtest.h>

#include "engine/platform/FingerNumbers.h"

using engine::FingerNumbers;

namespace {

// Platform ids are arbitrary numbers; the engine's are the smallest free ones, kept while the
// finger is down and free again once it is up.
TEST(FingerNumbers, NumberFingersFromZeroAndReuseTheFreedNumbers) {
    FingerNumbers<long> fingers;
    EXPECT_EQ(fingers.For(9001, false), -1) << "a finger that is not down has no number";
    EXPECT_EQ(fingers.For(9001, true), 0);
    EXPECT_EQ(fingers.For(-7, true), 1);
    EXPECT_EQ(fingers.For(9001, false), 0) << "a moving finger keeps its number";
    EXPECT_EQ(fingers.For(9001, true), 0) << "a repeated down does not take a second number";
    fingers.Release(0);
    EXPECT_EQ(fingers.For(9001, false), -1) << "a released finger has no number any more";
    EXPECT_EQ(fingers.For(42, true), 0) << "the freed number goes to the next finger down";
    EXPECT_EQ(fingers.For(-7, false), 1) << "the other finger is untouched";
    EXPECT_EQ(fingers.For(5, true), 2);
    fingers.Release(7);  // not a finger's number: nothing happens
    EXPECT_EQ(fingers.For(5, false), 2);
}

}  // namespace
