// The game's sounds reach the sound device of a windowed run: OpenAL Soft's wave driver records
// what the device plays; the bot's tap on PLAY must click at once, and the first "ball-out" blip
// must sound at the moment the first ball leaves its level object. OpenAL Soft reads its configuration once per process, so the run
// happens in a child process (a gtest death test in the threadsafe style).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "run/GameRun.h"
#include "run/Runner.h"
#include "audio/SoundManager.h"
#include "engine/audio/WavFile.h"
#include "support/SoundBursts.h"

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;

namespace {

constexpr int kRate = 44100;

std::filesystem::path TestDir() { return std::filesystem::path(SPINDROP_BINARY_DIR) / "test-media" / "game-sound"; }

/// Calls `check` in every frame's update pass.
class EveryFrame : public engine::ComponentOf<EveryFrame> {
public:
    std::function<void()> check;
    void Update() override { check(); }
};

TEST(GameSoundOutput, PlayClicksAndTheFirstBallOutBlipSoundsWhenTheFirstBallLeaves) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::filesystem::remove_all(TestDir());
    std::filesystem::create_directories(TestDir() / "data");
    const std::string recording = (TestDir() / "recording.wav").string();
    const std::string config = (TestDir() / "wave.conf").string();
    const std::string moments = (TestDir() / "moments.txt").string();
    std::ofstream(config) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=44100\nperiod_size=256\n"
                             "[wave]\nfile=" << recording << "\n";
    // Music off, so the recording stays silent until the first effect; consent already given, so
    // the run asks no server whether it is in the EEA.
    std::ofstream(TestDir() / "data" / "save.json")
        << R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true},"mobile_ads_manager":{"ads_removed":false,"consent_status":2}})";

    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", config.c_str(), 1);
            Options options;
            options.autoplay = true;
            options.seconds = 40;  // a guard: the run ends itself shortly after the first blip
            options.dataDir = (TestDir() / "data").string();
            // Wall-clock seconds from the scene's composition.
            double firstClick = -1;
            double firstBallOut = -1;
            int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
                auto start = std::chrono::steady_clock::now();  // the device opened just before
                ComposeGame(engine, context);
                engine.GetScene().CreateObject("watch").AddComponent<EveryFrame>().check = [&, start] {
                    double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    if (SoundManager::Exists())
                        for (const auto& playing : SoundManager::Instance()->PlayingAudioSources()) {
                            if (firstClick < 0 && playing.soundInfo.id == "click") firstClick = now;
                            if (firstBallOut < 0 && playing.soundInfo.id == "ball-out") firstBallOut = now;
                        }
                    if (firstBallOut >= 0 && now > firstBallOut + 0.5) engine.Quit();
                };
            });  // closing the device completes the recording
            std::ofstream(moments) << firstClick << " " << firstBallOut;
            std::exit(status == kExitOk && firstClick > 0 && firstBallOut > firstClick ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    double firstClick = -1, firstBallOut = -1;
    std::ifstream(moments) >> firstClick >> firstBallOut;
    ASSERT_GT(firstClick, 0);
    ASSERT_GT(firstBallOut, firstClick);
    std::ifstream in(recording, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto wav = engine::ParseWav(bytes, error);
    ASSERT_TRUE(wav) << error;
    ASSERT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->sampleRate, kRate);
    std::vector<testsupport::Burst> bursts = testsupport::FindBursts(wav->samples, 800, kRate / 50);
    ASSERT_FALSE(bursts.empty()) << "nothing reached the device";
    // Each sound is mixed in blocks of the device: allow a frame and a few blocks, far from a
    // sound that came early or not at all.
    auto firstFrom = [&](double seconds) {
        auto it = std::find_if(bursts.begin(), bursts.end(), [&](const testsupport::Burst& b) { return b.end > seconds * kRate; });
        return it == bursts.end() ? -1.0 : static_cast<double>(it->begin) / kRate;
    };
    const testsupport::Burst& first = bursts.front();
    std::printf("PLAY clicked %.3f s and the first ball out %.3f s after the start; sounds in the recording from %.3f s "
                "(peak %.2f), %zu bursts\n", firstClick, firstBallOut, static_cast<double>(first.begin) / kRate, first.peak,
                bursts.size());
    EXPECT_NEAR(static_cast<double>(first.begin) / kRate, firstClick, 0.1) << "the click of PLAY is the first sound";
    EXPECT_GT(first.peak, 0.15);  // the click peaks at 0.55 and plays at volume 0.6
    EXPECT_NEAR(firstFrom(firstBallOut - 0.1), firstBallOut, 0.1);
}

}  // namespace
