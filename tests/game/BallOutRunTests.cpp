/*
 * Feeds times of ball exits to BallOutRun and checks the scale step and playback pitch that come
 * back. Next moves the run on by one exit and Step is read after it, so the times must go in
 * rising order through one object. The cases cover the climb, the hold at the top and the new
 * start after a pause.
 */
#include "game/BallOutRun.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"

#include <cmath>
#include <vector>

namespace Tarnwick::Spindrop {
namespace {

struct RunCase {
    const char* name;
    std::vector<double> exits;  ///< game seconds
    std::vector<int> steps;     ///< the scale step of each exit's sound
};

class BallOutRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(BallOutRunTest, ClimbsTheScaleWhileExitsFollowQuicklyAndStartsAgainAfterAPause) {
    BallOutRun run;
    std::vector<int> steps;
    for (double t : GetParam().exits) {
        float pitch = run.Next(t);
        steps.push_back(run.Step());
        // Scale entries count semitones: an entry of 12 gives exp2(1) = 2, twice the playback
        // rate.
        EXPECT_FLOAT_EQ(pitch, std::exp2(static_cast<float>(BallOutRun::kScale[static_cast<size_t>(run.Step())]) / 12.0f));
    }
    EXPECT_EQ(steps, GetParam().steps);
}

// Gaps of 0.5 s keep a run going and one of 0.75 s ends it, so the pause lies between the two.
INSTANTIATE_TEST_SUITE_P(
    Exits, BallOutRunTest,
    ::testing::Values(RunCase{"a_lone_ball_sounds_at_its_own_pitch", {3.0}, {0}},
                      RunCase{"a_burst_climbs_and_stays_on_top", {1.0, 1.1, 1.2, 1.5, 2.0, 2.1, 2.2, 2.3}, {0, 1, 2, 3, 4, 5, 5, 5}},
                      RunCase{"a_pause_starts_again_at_the_bottom", {1.0, 1.2, 1.4, 2.5, 2.6}, {0, 1, 2, 0, 1}},
                      RunCase{"gaps_under_the_pause_keep_the_run_and_a_longer_one_ends_it", {1.0, 1.5, 2.0, 2.75}, {0, 1, 2, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A step above the fastest playback rate would be clamped to it, and the run would flatten out.
TEST(BallOutRun, TheTopStepIsWithinThePlayableRange) {
    BallOutRun run;
    float pitch = 0;
    // Twenty exits 0.1 s apart outlast the climb, so the last pitch is the top step's.
    for (int i = 0; i < 20; ++i) pitch = run.Next(0.1 * i);
    EXPECT_LE(pitch, engine::AudioService::kMaxPitch);
    EXPECT_GT(pitch, 1.5f);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
