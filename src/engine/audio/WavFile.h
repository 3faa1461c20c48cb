#pragma once
// Reading RIFF/WAVE images of 16-bit PCM sound (plain or WAVE_FORMAT_EXTENSIBLE headers).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Decoded 16-bit PCM sound.
struct WavData {
    int sampleRate = 0;                 ///< frames per second (Hz)
    int channels = 0;                   ///< interleaved channels per frame
    std::vector<std::int16_t> samples;  ///< interleaved samples, frame by frame
};

/// Decodes a WAV file image; none (with the reason in `error`) when it is not 16-bit PCM WAV.
std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
