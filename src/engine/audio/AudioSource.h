#pragma once
// A component that plays one audio clip through the audio service: play now or after a delay,
// loop, volume, playback position. A copy takes the settings, not the playback.

#include <memory>

#include "engine/audio/AudioService.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// The clip the next Play starts (a sound already playing keeps its clip).
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    /// Start again at the end; applies to the playing sound too.
    void SetLoop(bool loop);
    /// Volume 0..1.
    float Volume() const { return volume_; }
    /// Sets the volume (clamped to 0..1); applies to the playing sound too.
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    /// Playback rate of the next Play (clamped to the audio service's range): 2 sounds an
    /// octave higher for half as long. A sound already playing keeps its pitch.
    void SetPitch(float pitch);
    /// Playback position (seconds): of the playing sound, else where the next Play starts.
    float Time() const;
    /// Moves the start of the next Play to `seconds` into the clip; a playing or waiting sound
    /// restarts there at once.
    void SetTime(float seconds);

    /// Plays the clip from the playback position, replacing what this source was playing.
    /// Without a clip: a warning and nothing.
    void Play();
    /// The same after `seconds` of game time; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    /// Stops playback and rewinds the position to 0.
    void Stop();
    /// Waiting to start or sounding; false once a one-shot clip has reached its end.
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void DescribeState(StateWriter& out) const override;

private:
    void BeginPlayback(float delay);
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    float startPosition_ = 0;
    AudioService::SoundId sound_ = 0;
};

}  // namespace engine
