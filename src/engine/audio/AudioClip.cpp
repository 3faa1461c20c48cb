/*
 * Makes read-only clips of 16-bit samples from raw PCM, floats or a WAV file. The float and file
 * routes convert their input and end in the 16-bit FromSamples, the one place where the format is
 * checked. Failures are logged and give a null pointer, so callers have to test the result.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/WavFile.h"
#include "engine/base/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    // Drops a trailing partial frame: 7 stereo samples become 6. The division needs channels above
    // 0, which FromSamples checks first.
    samples_.resize(samples_.size() / static_cast<size_t>(channels_) * static_cast<size_t>(channels_));  // whole frames only
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        int sampleRate, int channels) {
    if (sampleRate <= 0 || channels < 1 || channels > 2) {
        Log::Error("AudioClip", name + ": unsupported format (" + std::to_string(sampleRate) + " Hz, " +
                   std::to_string(channels) + " channels); mono or stereo at a positive rate is needed");
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate, channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples,
                                                        int sampleRate, int channels) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamped first, as louder input would overflow 16 bits: 1.5 gives 32767, 0.5 gives 16384
        // and -1 gives -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return FromSamples(std::move(name), std::move(pcm), sampleRate, channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromWavFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip", "cannot open sound file " + path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<WavData> wav = ParseWav(bytes, error);
    if (!wav) {
        Log::Error("AudioClip", "cannot read sound file " + path + ": " + error);
        return nullptr;
    }
    // The clip is named after the file without folder or extension: music/theme.wav becomes
    // "theme".
    return FromSamples(std::filesystem::path(path).stem().string(), std::move(wav->samples), wav->sampleRate, wav->channels);
}

}  // namespace engine
