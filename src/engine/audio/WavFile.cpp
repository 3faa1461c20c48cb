/*
 * Decodes a WAV image in one forward walk over its chunks. The format chunk must come first,
 * because it gives the channel count by which the data chunk is split into frames; other chunks
 * are skipped. The first data chunk ends the walk, and a failure returns none with the reason in
 * `error`.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Assembles the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of `p` matters.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
}  // namespace

std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    WavData wav;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        // A writer that was stopped early may leave a chunk size past the end: read what is there.
        size_t size = std::min<size_t>(ReadU32(chunk + 4), bytes.size() - pos - 8);
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            std::uint16_t format = ReadU16(body);
            // The extensible header names the real format in the first two bytes of its sub-format GUID.
            if (format == kFormatExtensible && size >= 26) format = ReadU16(body + 24);
            wav.channels = ReadU16(body + 2);
            // A rate of 2^31 or more turns negative in this cast and is rejected by the check
            // below.
            wav.sampleRate = static_cast<int>(ReadU32(body + 4));
            std::uint16_t bits = ReadU16(body + 14);
            if (format != kFormatPcm || bits != 16) {
                error = "only 16-bit PCM is supported (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
                return std::nullopt;
            }
            if (wav.channels < 1 || wav.sampleRate <= 0) {
                error = "invalid channel count or sample rate";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            size_t frameBytes = static_cast<size_t>(wav.channels) * 2;
            // Dividing first drops an incomplete last frame: 10 bytes of stereo are 10 / 4 = 2
            // frames, so 4 samples. The format check has ruled out zero channels, hence a zero
            // divisor.
            size_t count = size / frameBytes * wav.channels;
            wav.samples.resize(count);
            for (size_t i = 0; i < count; ++i) wav.samples[i] = static_cast<std::int16_t>(ReadU16(body + 2 * i));
            return wav;
        }
        // A 5-byte body advances by 8 + 5 + 1 = 14. The step is at least 8 even for an empty
        // chunk, so the loop ends.
        pos += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace engine
