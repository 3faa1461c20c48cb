#pragma once
// Internal: a sound device as the audio service drives it (the platform's audio backend, or a
// test double). One output voice per playing sound.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioOutput {
public:
    /// Identifies a voice of the device; 0 is never a valid voice.
    using VoiceId = std::uint32_t;

    virtual ~AudioOutput() = default;
    /// Starts `clip` from `offsetSeconds` at `volume` (0..1), played `pitch` times as fast (and
    /// that much higher); 0 when the device refused.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float offsetSeconds, float volume, bool loop, float pitch) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// Stops the voice and frees it.
    virtual void Release(VoiceId voice) = 0;
    /// Still producing sound (a voice that reached the end of a one-shot clip is not).
    virtual bool IsSounding(VoiceId voice) const = 0;
    /// Playback position within the clip (seconds).
    virtual float Position(VoiceId voice) const = 0;
    /// False once the device has gone away (unplugged, sound server stopped).
    virtual bool IsConnected() const = 0;
};

/// Opens the platform's default sound device (defined by the audio backend: OpenAL Soft on
/// desktop); none, with the reason in `failure`, when there is no device or it makes no sound.
std::unique_ptr<AudioOutput> OpenSoundDevice(std::string& failure);

}  // namespace engine
