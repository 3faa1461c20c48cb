/*
 * Keeps a component's playback settings and the id of the sound it last started, and leaves the
 * timing to the audio service. Settings are handed over when playback begins; loop and volume
 * changes also go straight to the current sound. The id may outlive its sound, which works because
 * the service ignores ids it does not know.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {
AudioService& Audio() { return Engine::Instance().GetService<AudioService>(); }
// Null without an engine, so Stop, which OnDisable and OnDestroy call, and the queries can do
// without one.
AudioService* ServiceIfAny() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindService<AudioService>() : nullptr;
}
}  // namespace

// `sound_` is left out and starts at 0, so a copy cannot stop or change the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_),
      pitch_(other.pitch_), startPosition_(other.startPosition_) {}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (sound_) Audio().SetLoop(sound_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (sound_) Audio().SetVolume(sound_, volume_);
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, AudioService::kMinPitch, AudioService::kMaxPitch); }

float AudioSource::Time() const {
    AudioService* service = ServiceIfAny();
    return service && service->IsPlaying(sound_) ? service->Position(sound_) : startPosition_;
}

void AudioSource::SetTime(float seconds) {
    startPosition_ = std::max(0.0f, seconds);
    // BeginPlayback uses up the position just set; a sound still waiting loses the rest of its
    // delay.
    if (IsPlaying()) BeginPlayback(0);
}

void AudioSource::Play() { BeginPlayback(0); }

void AudioSource::PlayDelayed(float seconds) { BeginPlayback(seconds); }

void AudioSource::BeginPlayback(float delay) {
    // Returning here leaves an earlier sound playing.
    if (!clip_) {
        Log::Warning("AudioSource", "there is no clip to play on " + GetSceneObject().Name());
        return;
    }
    AudioService& service = Audio();
    service.Stop(sound_);
    // The values follow the field order of PlayRequest; two floats swapped would still compile.
    sound_ = service.Play({clip_, volume_, loop_, startPosition_, delay, pitch_});
    startPosition_ = 0;  // once this sound has ended the source reads as rewound
}

void AudioSource::Stop() {
    if (AudioService* service = ServiceIfAny()) service->Stop(sound_);
    sound_ = 0;
    startPosition_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioService* service = ServiceIfAny();
    return service && service->IsPlaying(sound_);
}

void AudioSource::DescribeState(StateWriter& out) const {
    out.Field("clip", clip_ ? clip_->Name() : std::string());
    out.Field("loop", loop_);
    out.Field("volume", volume_);
    out.Field("pitch", pitch_);
    out.Field("playing", IsPlaying());
}

}  // namespace engine
