#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

using namespace engine;
using mediatest::SineClip;

namespace {

// Without a sound device the service plays on game time: frames of 0.1 s here.
class HeadlessPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetFixedDelta(0.1f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // Must stay the first member: the references below are initialised from it in order of
    // declaration.
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
    AudioService& audio = engine.GetService<AudioService>();
};

TEST_F(HeadlessPlaybackTest, AOneShotSoundEndsWhenGameTimeReachesItsLength) {
    // The end is put between two frames on purpose. Started at 0.1 the clip ends at 0.55, so
    // rounding in the summed frame times can't decide the result.
    source.SetClip(SineClip(0.45f));
    EXPECT_TRUE(audio.IsMuted());
    engine.RunFrame();  // t = 0.1
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);  // t = 0.3
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    Frames(2);  // t = 0.5: 0.4 s into a 0.45 s clip
    EXPECT_TRUE(source.IsPlaying());
    engine.RunFrame();  // t = 0.6: past the end
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

TEST_F(HeadlessPlaybackTest, ALoopingSoundWrapsAndEndsOnlyWhenStopped) {
    source.SetClip(SineClip(0.25f));
    source.SetLoop(true);
    source.Play();
    // 0.7 is two passes of 0.25 and 0.2 of the next.
    Frames(7);  // 0.7 s: the third pass, 0.2 s in
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    source.SetLoop(false);  // the current pass still finishes
    EXPECT_TRUE(source.IsPlaying());
    // Only 0.05 s of the pass is left, less than one frame.
    engine.RunFrame();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessPlaybackTest, ADelayedSoundCountsAsPlayingWhileItWaits) {
    source.SetClip(SineClip(0.3f));
    source.PlayDelayed(0.5f);
    Frames(4);  // t = 0.4: still waiting
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    Frames(3);  // t = 0.7: 0.2 s in
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    Frames(2);  // t = 0.9: 0.4 s after the start of a 0.3 s clip
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessPlaybackTest, PlayStartsAtThePositionAndStopRewinds) {
    source.SetClip(SineClip(1.0f));
    source.SetTime(0.7f);
    source.Play();
    Frames(2);
    // 0.7 where it was set, plus two frames.
    EXPECT_NEAR(source.Time(), 0.9f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();  // from the start again
    // 0.9 s fits into the clip only from the start; from the earlier position of 0.7 it would have
    // ended after 0.3 s.
    Frames(9);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(HeadlessPlaybackTest, PlayingAgainReplacesTheSoundAndDestroyingTheObjectStopsIt) {
    source.SetClip(SineClip(1.0f));
    source.Play();
    Frames(5);
    source.Play();
    // One source holds one sound, so the second Play replaces the first and doesn't add to it.
    EXPECT_EQ(audio.PlayingCount(), 1u);
    EXPECT_EQ(source.Time(), 0.0f);
    SceneObject& copy = engine.GetScene().Instantiate(object);
    EXPECT_FALSE(copy.GetComponent<AudioSource>()->IsPlaying());  // a copy takes settings only
    EXPECT_EQ(copy.GetComponent<AudioSource>()->Clip(), source.Clip());
    engine.GetScene().Destroy(object);
    engine.RunFrame();
    EXPECT_EQ(audio.PlayingCount(), 0u);
}

// Pitch is a playback rate: a sound an octave up takes half its length, and a loop wraps sooner.
TEST_F(HeadlessPlaybackTest, APitchedSoundRunsThroughItsClipThatMuchFaster) {
    source.SetClip(SineClip(0.5f));
    source.SetPitch(2);
    source.Play();
    Frames(2);  // 0.2 s: 0.4 s of the clip
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
    engine.RunFrame();  // 0.3 s would be 0.6 s of a 0.5 s clip
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(0.1f);  // clamped to the slowest rate
    EXPECT_EQ(source.Pitch(), AudioService::kMinPitch);
    source.SetLoop(true);
    source.Play();
    Frames(12);  // 1.2 s at half speed: 0.6 s, the second pass 0.1 s in
    EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
}

TEST_F(HeadlessPlaybackTest, PlayWithoutAClipWarns) {
    testsupport::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[AudioSource] there is no clip to play on speaker"}));
}

// A device that records what it is told and can be unplugged.
class FakeOutput : public AudioOutput {
public:
    struct Voice {
        float offset, volume;
        bool loop;
        float pitch;
        bool released = false;
    };
    std::vector<Voice>* voices;
    bool* connected;
    FakeOutput(std::vector<Voice>& v, bool& c) : voices(&v), connected(&c) {}
    VoiceId Start(const std::shared_ptr<const AudioClip>&, float offset, float volume, bool loop, float pitch) override {
        voices->push_back({offset, volume, loop, pitch});
        return static_cast<VoiceId>(voices->size());
    }
    void SetVolume(VoiceId v, float volume) override { At(v).volume = volume; }
    void SetLoop(VoiceId v, bool loop) override { At(v).loop = loop; }
    void Release(VoiceId v) override { At(v).released = true; }
    bool IsSounding(VoiceId v) const override { return !voices->at(v - 1).released; }
    float Position(VoiceId) const override { return 0.125f; }
    bool IsConnected() const override { return *connected; }

private:
    Voice& At(VoiceId v) { return voices->at(v - 1); }
};

class DevicePlaybackTest : public HeadlessPlaybackTest {
protected:
    void SetUp() override {
        HeadlessPlaybackTest::SetUp();
        audio.SetOutput(std::make_unique<FakeOutput>(voices, connected));
    }
    // The device lets go of its voices while their records are still there.
    void TearDown() override { audio.SetOutput(nullptr); }
    // Members of a derived class are destroyed before those of its base, so the engine outlives
    // these two. That is why TearDown has to take the output away first.
    std::vector<FakeOutput::Voice> voices;
    bool connected = true;
};

TEST_F(DevicePlaybackTest, ADelayedSoundReachesTheDeviceWhenItsTimeHasCome) {
    source.SetClip(SineClip(1.0f));
    source.SetVolume(1.5f);  // clamped
    source.SetPitch(1.5f);
    source.PlayDelayed(0.25f);
    Frames(2);
    EXPECT_TRUE(voices.empty());
    engine.RunFrame();  // t = 0.3
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].volume, 1.0f);
    EXPECT_EQ(voices[0].pitch, 1.5f);
    source.SetVolume(0.25f);
    EXPECT_EQ(voices[0].volume, 0.25f);
    EXPECT_EQ(source.Time(), 0.125f);  // the device tells the position
    source.Stop();
    EXPECT_TRUE(voices[0].released);
}

TEST_F(DevicePlaybackTest, ALostDeviceIsReportedOnceAndPlaybackGoesOnMute) {
    source.SetClip(SineClip(0.5f));
    source.Play();
    engine.RunFrame();
    testsupport::LogCapture log;
    connected = false;
    // Three frames without the device must still give a single line. At 0.4 s the 0.5 s clip is
    // still playing, and the two frames below take it past its end.
    Frames(3);  // t = 0.4 after the start
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[AudioService] the sound device was lost; the game goes on without sound"}));
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_TRUE(voices[0].released);
    EXPECT_TRUE(source.IsPlaying());
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(DevicePlaybackTest, APausedSoundLeavesTheDeviceAndCarriesOnFromWhereItWas) {
    source.SetClip(SineClip(2.0f));
    source.SetLoop(true);
    source.Play();
    engine.RunFrame();
    audio.SetPaused(true);  // as a full-screen ad does
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].released);
    AudioSource& late = engine.GetScene().CreateObject("late").AddComponent<AudioSource>();
    late.SetClip(SineClip(1.0f));
    late.Play();  // started while paused: silent until the resume
    EXPECT_EQ(voices.size(), 1u);
    audio.SetPaused(false);
    // The released voice stays as the first record; resuming starts new voices for both sounds
    // instead of reviving it.
    ASSERT_EQ(voices.size(), 3u);
    // Just one of the two sounds loops, so the flag of one record is enough to tell them apart.
    const bool loopFirst = voices[1].loop;  // both start again, in no set order
    const FakeOutput::Voice& looping = voices[loopFirst ? 1 : 2];
    const FakeOutput::Voice& fresh = voices[loopFirst ? 2 : 1];
    EXPECT_TRUE(looping.loop);
    EXPECT_EQ(looping.offset, 0.125f);  // where the device had it
    EXPECT_FALSE(fresh.loop);
    EXPECT_EQ(fresh.offset, 0.0f);
}

}  // namespace
