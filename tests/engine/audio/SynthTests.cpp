#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "game/GameSounds.h"

using namespace engine;

namespace {

TEST(EnvelopeTest, RisesFallsAndReleasesWithoutJumps) {
    Envelope e{0.01f, 0.2f, 0.5f, 0.1f};
    const float held = 0.5f;
    EXPECT_EQ(e.At(-0.001f, held), 0.0f);
    EXPECT_EQ(e.At(0.0f, held), 0.0f);
    EXPECT_NEAR(e.At(0.01f, held), 1.0f, 1e-6f);
    EXPECT_NEAR(e.At(0.49f, held), 0.5f, 0.01f);  // settled on the sustain level
    EXPECT_EQ(e.At(0.6f, held), 0.0f);
    // Sampled at 44.1 kHz, no step between neighbouring samples is large.
    float biggestStep = 0;
    for (int n = 1; n < 44100; ++n)
        biggestStep = std::max(biggestStep, std::abs(e.At(n / 44100.0f, held) - e.At((n - 1) / 44100.0f, held)));
    EXPECT_LT(biggestStep, 0.005f);
    // A note let go during its rise releases from where it got to.
    EXPECT_NEAR(e.At(0.005f, 0.005f), 0.5f, 1e-6f);
    EXPECT_LT(e.At(0.05f, 0.005f), 0.5f);
}

TEST(SynthTest, AOneShotGrowsToHoldTheReleaseAndALoopWrapsItsTail) {
    Note note;
    note.start = 0.9f;
    note.held = 0.3f;
    note.envelope = {0.01f, 0.1f, 1.0f, 0.2f};
    Synth oneShot(1000);
    oneShot.Add(note);
    EXPECT_EQ(oneShot.Samples().size(), 1400u);  // 0.9 + 0.3 + 0.2 s

    Synth loop(1000, 1.0f);
    loop.Add(note);
    ASSERT_EQ(loop.Samples().size(), 1000u);
    auto loudness = [&](size_t from, size_t to) {
        float peak = 0;
        for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(loop.Samples()[i]));
        return peak;
    };
    EXPECT_GT(loudness(0, 200), 0.3f);     // the hold and the release came round to the start
    EXPECT_EQ(loudness(450, 850), 0.0f);   // silence until the note begins
    EXPECT_GT(loudness(900, 1000), 0.3f);
}

struct GameSound {
    const char* name;
    std::function<std::shared_ptr<const AudioClip>()> make;
    float minSeconds, maxSeconds;
    bool loops;
};

void PrintTo(const GameSound& sound, std::ostream* out) { *out << sound.name; }

class GameSoundTest : public ::testing::TestWithParam<GameSound> {};

// Pleasant to the ear is for the ear; what the code can promise: the length, a level with
// headroom, and no clicks where sound begins, ends or loops.
TEST_P(GameSoundTest, HasItsLengthAHealthyLevelAndNoClickAtItsEdges) {
    const GameSound& sound = GetParam();
    auto clip = sound.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), sound.name);
    EXPECT_GE(clip->Length(), sound.minSeconds);
    EXPECT_LE(clip->Length(), sound.maxSeconds);
    const auto& s = clip->Samples();
    int peak = 0, biggestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        if (i > 0) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_GT(peak, 32767 * 0.4);  // audible
    EXPECT_LT(peak, 32767 * 0.8);  // never clipped, room for overlaps
    if (sound.loops) {
        // The seam is no bigger a step than the sound itself takes anywhere.
        EXPECT_LE(std::abs(s.back() - s.front()), biggestStep);
    } else {
        EXPECT_LE(std::abs(s.front()), 32);
        EXPECT_LE(std::abs(s.back()), 32);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Synthesised, GameSoundTest,
    ::testing::Values(GameSound{"ball-out", Tarnwick::Spindrop::MakeBallOutSound, 0.1f, 0.3f, false},
                      GameSound{"level-complete", Tarnwick::Spindrop::MakeLevelCompleteSound, 1.0f, 2.0f, false},
                      GameSound{"click", Tarnwick::Spindrop::MakeClickSound, 0.03f, 0.1f, false},
                      GameSound{"switch", Tarnwick::Spindrop::MakeSwitchSound, 0.08f, 0.2f, false},
                      GameSound{"locked", Tarnwick::Spindrop::MakeLockedSound, 0.15f, 0.4f, false},
                      GameSound{"music", Tarnwick::Spindrop::MakeMusicLoop, 128.0f, 128.0f, true}),
    [](const auto& param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
