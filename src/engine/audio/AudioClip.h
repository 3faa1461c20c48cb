#pragma once
// A piece of sound: 16-bit PCM samples in memory, loaded from a WAV file or made in code.
// Clips are shared (std::shared_ptr<const AudioClip>) by every source that plays them.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// Loads a 16-bit PCM WAV file (mono or stereo); none, with an error line, when it cannot.
    static std::shared_ptr<const AudioClip> FromWavFile(const std::string& path);
    /// A clip of interleaved 16-bit samples; none, with an error line, for a rate of 0 or less
    /// or a channel count other than 1 or 2.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        int sampleRate, int channels);
    /// The same from samples in -1..1 (values outside are clipped).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::span<const float> samples,
                                                        int sampleRate, int channels);

    const std::string& Name() const { return name_; }
    /// Frames per second (Hz).
    int SampleRate() const { return sampleRate_; }
    /// 1 (mono) or 2 (stereo).
    int Channels() const { return channels_; }
    /// Samples per channel.
    size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Duration in seconds.
    float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_); }
    /// Interleaved samples, frame by frame.
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    int channels_;
};

}  // namespace engine
