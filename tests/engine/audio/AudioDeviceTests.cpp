// The OpenAL device, driven through OpenAL Soft's configuration: the "null" driver stands for a
// device that makes no sound, the "wave" driver records what is played into a WAV file. OpenAL
// Soft reads its configuration once per process, so each case runs in a fresh child process
// (a gtest death test in the threadsafe style re-runs this test binary).

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"
#include "support/SoundBursts.h"

using namespace engine;
using mediatest::SineClip;
using testsupport::Burst;
using testsupport::FindBursts;

namespace {

constexpr int kRate = 44100;

std::filesystem::path TestDir() { return std::filesystem::path(SPINDROP_BINARY_DIR) / "test-media" / "device"; }

std::string WriteConfig(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(TestDir());
    std::string path = (TestDir() / name).string();
    std::ofstream(path) << text;
    return path;
}

// Runs the frame loop on wall-clock time until `done`, at most `limit` seconds (a guard only).
template <class Pred> void RunRealTime(Engine& engine, Pred done, double limit = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < limit) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

struct AbsentDevice {
    const char* name;
    const char* config;  // OpenAL Soft configuration
    const char* warning;
};

void PrintTo(const AbsentDevice& device, std::ostream* out) { *out << device.name; }

class AbsentDeviceTest : public ::testing::TestWithParam<AbsentDevice> {};

TEST_P(AbsentDeviceTest, IsReportedOnceAndTheGameGoesOnMute) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const AbsentDevice& device = GetParam();
    std::string config = WriteConfig(std::string(device.name) + ".conf", device.config);
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", config.c_str(), 1);
            testsupport::LogCapture log;
            Engine engine;
            engine.SetFixedDelta(0.1f);
            AudioService& audio = engine.GetService<AudioService>();
            bool opened = audio.OpenDevice();
            AudioSource& source = engine.GetScene().CreateObject("speaker").AddComponent<AudioSource>();
            source.SetClip(SineClip(0.25f));
            source.Play();
            bool playingAtFirst = source.IsPlaying();
            for (int i = 0; i < 3; ++i) engine.RunFrame();
            bool ok = !opened && audio.IsMuted() && playingAtFirst && !source.IsPlaying() && log.Lines().size() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), device.warning);
}

INSTANTIATE_TEST_SUITE_P(
    OpenAlSoft, AbsentDeviceTest,
    ::testing::Values(
        // The null driver opens a device that plays nothing.
        AbsentDevice{"Silent", "[general]\ndrivers=null\n",
                     "\\[AudioService\\] the sound device makes no sound \\(\"No Output\"\\); the game goes on without sound"},
        // The wave driver without a file to write cannot open a device at all.
        AbsentDevice{"Missing", "[general]\ndrivers=wave\n",
                     "\\[AudioService\\] no sound device found; the game goes on without sound"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AudioDeviceTest, PlayedSoundsReachTheOutputAtTheirMomentAndVolume) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string recording = (TestDir() / "recording.wav").string();
    std::string config = WriteConfig("wave.conf", "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\n"
                                                  "period_size=256\n[wave]\nfile=" + recording + "\n");
    std::filesystem::remove(recording);
    // A 0.2 s tone at full volume now, and the same tone at half volume 0.5 s later.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", config.c_str(), 1);
            {
                Engine engine;  // measured frame times: game time runs with the recording
                if (!engine.GetService<AudioService>().OpenDevice()) std::exit(2);
                SceneObject& object = engine.GetScene().CreateObject("speakers");
                auto clip = SineClip(0.2f, 440.0f, 0.5f, kRate);
                AudioSource& first = object.AddComponent<AudioSource>();
                AudioSource& second = object.AddComponent<AudioSource>();
                first.SetClip(clip);
                second.SetClip(clip);
                second.SetVolume(0.5f);
                engine.RunFrame();
                first.Play();
                second.PlayDelayed(0.5f);
                RunRealTime(engine, [&] { return !first.IsPlaying() && !second.IsPlaying(); });
                double endedAt = engine.Time().time;
                RunRealTime(engine, [&] { return engine.Time().time > endedAt + 0.2; });  // let the tail reach the file
            }  // closing the device completes the file
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    std::ifstream in(recording, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto wav = ParseWav(bytes, error);
    ASSERT_TRUE(wav) << error;
    ASSERT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->sampleRate, kRate);
    std::vector<Burst> bursts = FindBursts(wav->samples, 800, kRate / 20);
    ASSERT_EQ(bursts.size(), 2u);
    auto seconds = [](size_t frames) { return static_cast<double>(frames) / kRate; };
    EXPECT_NEAR(seconds(bursts[0].end - bursts[0].begin), 0.2, 0.01);
    EXPECT_NEAR(seconds(bursts[1].end - bursts[1].begin), 0.2, 0.01);
    // The delay is counted in frames of the game and mixed in blocks of the device: allow a
    // generous margin, still far from no delay or a doubled one.
    EXPECT_NEAR(seconds(bursts[1].begin - bursts[0].begin), 0.5, 0.1);
    EXPECT_NEAR(bursts[0].rms, 0.5 / std::sqrt(2.0), 0.05);  // a sine of peak 0.5 at volume 1
    EXPECT_NEAR(bursts[1].rms / bursts[0].rms, 0.5, 0.03);
    std::printf("recorded: first tone at %.3f s (rms %.3f), second %.3f s later (rms ratio %.3f)\n",
                seconds(bursts[0].begin), bursts[0].rms, seconds(bursts[1].begin - bursts[0].begin),
                bursts[1].rms / bursts[0].rms);
}

}  // namespace
