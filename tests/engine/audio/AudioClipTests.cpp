/*
 * Checks how sound clips are made, from WAV files on disk and from samples in memory. WavBuilder
 * puts together the bytes of a file, valid or deliberately wrong, the fixture writes them to a
 * folder under the build directory, and AudioClip reads them back. Refused input must give no clip
 * and a line in the log, which LogCapture collects.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Builds a WAV image by hand, field by field, so the reader is checked against the file layout
// rather than against a writer of our own.
struct WavBuilder {
    std::vector<std::uint8_t> bytes;
    // Copies exactly four characters and leaves out the terminating zero, since chunk names in a
    // WAV file have none.
    void Text(const char* four) { bytes.insert(bytes.end(), four, four + 4); }
    void U16(unsigned v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
    }
    // Low half first, as WAV is little-endian: 8000 is 0x1F40 and comes out as 40 1F 00 00.
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    static std::vector<std::uint8_t> Make(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                                          const std::vector<std::int16_t>& samples, bool withListChunk = false,
                                          bool withData = true) {
        WavBuilder b;
        b.Text("RIFF");
        b.U32(0);  // patched below
        b.Text("WAVE");
        if (withListChunk) {  // an odd-sized chunk before the format: padded to an even size
            b.Text("LIST");
            // The size says 3 although four bytes follow, because the padding isn't counted. A
            // reader that skips only 3 bytes would look for "fmt " one byte too early.
            b.U32(3);
            b.bytes.insert(b.bytes.end(), {'a', 'b', 'c', 0});
        }
        b.Text("fmt ");
        b.U32(16);
        b.U16(format);
        b.U16(channels);
        b.U32(rate);
        // Bytes per second, then bytes per frame: stereo at 8000 Hz and 16 bits gives 32000 and 4.
        b.U32(rate * channels * bits / 8);
        b.U16(channels * bits / 8);
        b.U16(bits);
        if (withData) {
            b.Text("data");
            b.U32(static_cast<std::uint32_t>(samples.size() * 2));
            for (std::int16_t s : samples) b.U16(static_cast<std::uint16_t>(s));
        }
        // The size leaves out the first 8 bytes, "RIFF" and the size field itself. The stereo test
        // below builds 12 + 12 + 24 + 20 = 68 bytes, so 60 is written over the zero at offset 4,
        // lowest byte first.
        std::uint32_t riffSize = static_cast<std::uint32_t>(b.bytes.size() - 8);
        for (int i = 0; i < 4; ++i) b.bytes[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i) & 0xFF);
        return b.bytes;
    }
};

class AudioClipFileTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(dir);
        std::string path = (dir / name).string();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a reader opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path dir = std::filesystem::path(SPINDROP_BINARY_DIR) / "test-media" / "clips";
};

TEST_F(AudioClipFileTest, ReadsStereoPcmWithTheNameOfTheFile) {
    // Six samples in two channels are three frames. The values include both ends of the 16-bit
    // range, which must come back unchanged.
    std::vector<std::int16_t> samples = {100, -100, 32767, -32768, 0, 5};
    std::string path = Write("chirp.wav", WavBuilder::Make(1, 2, 8000, 16, samples, true));
    auto clip = AudioClip::FromWavFile(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "chirp");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(clip->Length(), 3.0f / 8000.0f);
    EXPECT_EQ(clip->Samples(), samples);
}

TEST_F(AudioClipFileTest, UnreadableFilesGiveNoClipAndAnErrorLine) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* expected;
    };
    // Each file is wrong in one respect. The text is twelve bytes, as long as a RIFF/WAVE header,
    // and the six-channel file holds one whole frame.
    const Case cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"8bit.wav", WavBuilder::Make(1, 1, 8000, 8, {}), "only 16-bit PCM is supported (format 1, 8 bits)"},
        {"float.wav", WavBuilder::Make(3, 1, 8000, 16, {}), "only 16-bit PCM is supported (format 3, 16 bits)"},
        {"nodata.wav", WavBuilder::Make(1, 1, 8000, 16, {}, false, false), "no data chunk"},
        {"surround.wav", WavBuilder::Make(1, 6, 8000, 16, {1, 2, 3, 4, 5, 6}), "unsupported format (8000 Hz, 6 channels)"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        std::string path = Write(c.name, c.bytes);
        EXPECT_FALSE(AudioClip::FromWavFile(path)) << c.name;
        EXPECT_TRUE(log.Contains(c.expected)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(AudioClip::FromWavFile((dir / "absent.wav").string()));
    EXPECT_TRUE(log.Contains("[AudioClip] cannot open sound file"));
}

TEST(AudioClipTest, FloatSamplesAreScaledAndClipped) {
    const float samples[] = {0.0f, 0.5f, -1.0f, 1.5f, -2.0f, 1.0f};
    auto clip = AudioClip::FromSamples("tone", samples, 44100, 1);
    ASSERT_TRUE(clip);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 gives 16383.5,
    // rounded to 16384, and values beyond 1 or -1 are held at the limit.
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767, 32767}));
    EXPECT_EQ(clip->FrameCount(), 6u);
}

TEST(AudioClipTest, StereoKeepsWholeFramesOnlyAndBadFormatsAreRefused) {
    // Three samples in stereo are one whole frame and half of another; the half is dropped.
    auto clip = AudioClip::FromSamples("odd", std::vector<std::int16_t>{1, 2, 3}, 22050, 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), (std::vector<std::int16_t>{1, 2}));
    testsupport::LogCapture log;
    EXPECT_FALSE(AudioClip::FromSamples("zero-rate", std::vector<std::int16_t>{1}, 0, 1));
    EXPECT_FALSE(AudioClip::FromSamples("no-channels", std::vector<std::int16_t>{1}, 8000, 0));
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
