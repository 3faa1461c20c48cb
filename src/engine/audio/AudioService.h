#pragma once
// The audio service: schedules and tracks every playing sound. With a sound device attached
// (OpenDevice) each sound gets a voice of the device; without one the game is mute, and
// playback advances with game time, so a sound still starts, loops and ends on time (headless
// runs and tests rely on that).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Service.h"

namespace engine {

class AudioClip;

class AudioService : public Service {
public:
    /// Identifies a sound started by Play; 0 is never a valid sound.
    using SoundId = std::uint64_t;

    /// What Play starts.
    struct PlayRequest {
        std::shared_ptr<const AudioClip> clip;  ///< the sound data (required)
        float volume = 1;                       ///< 0..1, clamped
        bool loop = false;                      ///< start again at the end
        float startPosition = 0;                ///< seconds into the clip to start from
        float delay = 0;                        ///< seconds of game time before it starts sounding
        float pitch = 1;                        ///< playback rate, kMinPitch..kMaxPitch: 2 sounds an octave higher for half as long
    };
    static constexpr float kMinPitch = 0.5f, kMaxPitch = 2.0f;

    AudioService();
    ~AudioService() override;

    /// Attaches the system's sound device. With none, or one that makes no sound, this logs one
    /// warning, returns false and the game stays mute.
    bool OpenDevice();
    /// Attaches `output` (nullptr: mute). Playing sounds go on, without sound, on game time.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    /// Pauses (true) or resumes (false) every sound on the device, e.g. while a full-screen ad
    /// covers the game; a resumed sound carries on from where it was. Sounds started while
    /// paused start sounding on resume.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    /// No sound device is attached.
    bool IsMuted() const { return output_ == nullptr; }

    /// Starts a sound; 0 (with a warning) when the request has no clip.
    SoundId Play(PlayRequest request);
    /// Stops a sound; unknown or ended sounds are ignored.
    void Stop(SoundId sound);
    /// Waiting for its delay, or sounding; false once a one-shot sound has reached its end.
    bool IsPlaying(SoundId sound) const;
    /// Playback position within the clip (seconds); the start position while delayed, 0 for
    /// unknown or ended sounds.
    float Position(SoundId sound) const;
    void SetVolume(SoundId sound, float volume);
    void SetLoop(SoundId sound, bool loop);
    /// Sounds that are delayed or sounding.
    size_t PlayingCount() const;

    /// Starts delayed sounds whose time has come, forgets ended ones, notices a lost device.
    void BeginFrame() override;

private:
    struct Sound {
        PlayRequest request;
        double startsAt = 0;             // game time at which the clip position is startPosition
        bool waiting = false;            // its delay has not yet been noticed as over
        AudioOutput::VoiceId voice = 0;  // 0: not on the device (waiting, mute, or refused by it)
    };
    static double Now();
    bool HasEnded(const Sound& sound, double now) const;
    /// Clip seconds played by game time `now` (before wrapping a loop).
    static double ClipTimeAt(const Sound& sound, double now);
    void StartOnDevice(Sound& sound);
    /// Starts every sound that should be sounding and has no voice, from its game-time position.
    void ResumeOnDevice();
    void ReleaseVoice(Sound& sound);

    std::unique_ptr<AudioOutput> output_;
    std::unordered_map<SoundId, Sound> sounds_;
    SoundId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace engine
