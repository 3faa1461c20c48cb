/*
 * Tracks started sounds in `sounds_` under one of two clocks: a sound with a device voice takes
 * its position and end from the device, one without takes them from game time through ClipTimeAt.
 * `startPosition` and `startsAt` together anchor game-time playback, so SetPaused, ResumeOnDevice
 * and SetLoop rewrite them as a pair. Sounds enter through Play and leave through Stop or
 * BeginFrame, which also starts the delayed ones.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace engine {

AudioService::AudioService() = default;

// Gives the voices back while the device still exists; the members are destroyed after this body.
AudioService::~AudioService() { SetOutput(nullptr); }

double AudioService::Now() {
    Engine* engine = Engine::Current();
    return engine ? engine->Time().time : 0.0;
}

bool AudioService::OpenDevice() {
    std::string reason;
    std::unique_ptr<AudioOutput> output = OpenSoundDevice(reason);
    if (!output) {
        Log::Warning("AudioService", reason + "; the game goes on without sound");
        return false;
    }
    SetOutput(std::move(output));
    return true;
}

void AudioService::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Voice ids belong to the old device, so they go back to it before it is replaced. The sounds
    // then run on game time from their last anchor.
    for (auto& [id, sound] : sounds_) ReleaseVoice(sound);
    output_ = std::move(output);
    ResumeOnDevice();
}

void AudioService::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) {
        ResumeOnDevice();
        return;
    }
    double now = Now();
    for (auto& [id, sound] : sounds_)
        if (sound.voice && !HasEnded(sound, now)) {
            // The device's position has to be read while the voice is still held; after the
            // release, Position counts on from this anchor by game time.
            sound.request.startPosition = Position(id);
            sound.startsAt = now;
            ReleaseVoice(sound);
        }
}

void AudioService::ResumeOnDevice() {
    if (!output_ || paused_) return;
    double now = Now();
    // Waiting sounds are left to BeginFrame, which starts them once their delay is over.
    for (auto& [id, sound] : sounds_)
        if (!sound.waiting && !HasEnded(sound, now)) {
            // Carry on from where game time has it.
            sound.request.startPosition = Position(id);
            // Set only after Position has used the old value: from position 1 at time 10 with
            // pitch 2, time 13 gives 1 + 3 * 2 = 7, which is 2 in a looping clip of 5 seconds.
            sound.startsAt = now;
            StartOnDevice(sound);
        }
}

AudioService::SoundId AudioService::Play(PlayRequest request) {
    if (!request.clip) {
        Log::Warning("AudioService", "Play was asked to play no clip");
        return 0;
    }
    request.volume = std::clamp(request.volume, 0.0f, 1.0f);
    request.startPosition = std::clamp(request.startPosition, 0.0f, request.clip->Length());
    request.pitch = std::clamp(request.pitch, kMinPitch, kMaxPitch);
    Sound sound{request, Now() + std::max(0.0f, request.delay), request.delay > 0};
    if (!sound.waiting) StartOnDevice(sound);
    // Counting up before use makes the first id 1 and keeps 0 free to mean no sound.
    SoundId id = ++lastId_;
    sounds_.emplace(id, std::move(sound));
    return id;
}

void AudioService::StartOnDevice(Sound& sound) {
    if (!output_ || paused_) return;
    const PlayRequest& r = sound.request;
    // A refusal leaves `voice` at 0, so the sound carries on silently by game time.
    sound.voice = output_->Start(r.clip, r.startPosition, r.volume, r.loop, r.pitch);
}

void AudioService::ReleaseVoice(Sound& sound) {
    if (sound.voice && output_) output_->Release(sound.voice);
    sound.voice = 0;
}

void AudioService::Stop(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    ReleaseVoice(it->second);
    sounds_.erase(it);
}

// A nonzero voice implies a device, because SetOutput releases the voices before the swap. Without
// a voice, a one-shot clip of 3 seconds begun at position 1 and time 10 with pitch 2 ends at time
// 11.
bool AudioService::HasEnded(const Sound& sound, double now) const {
    if (sound.request.loop) return false;
    if (sound.voice) return !output_->IsSounding(sound.voice);
    return now >= sound.startsAt && ClipTimeAt(sound, now) >= sound.request.clip->Length();
}

double AudioService::ClipTimeAt(const Sound& sound, double now) {
    return sound.request.startPosition + (now - sound.startsAt) * sound.request.pitch;
}

bool AudioService::IsPlaying(SoundId id) const {
    auto it = sounds_.find(id);
    return it != sounds_.end() && !HasEnded(it->second, Now());
}

float AudioService::Position(SoundId id) const {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return 0;
    const Sound& sound = it->second;
    double now = Now();
    if (HasEnded(sound, now)) return 0;
    if (sound.voice) return output_->Position(sound.voice);
    if (now < sound.startsAt) return sound.request.startPosition;
    double elapsed = ClipTimeAt(sound, now);
    double length = sound.request.clip->Length();
    // The length check keeps an empty clip out of fmod, which yields NaN for a divisor of 0.
    return static_cast<float>(sound.request.loop && length > 0 ? std::fmod(elapsed, length) : std::min(elapsed, length));
}

void AudioService::SetVolume(SoundId id, float volume) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    it->second.request.volume = std::clamp(volume, 0.0f, 1.0f);
    if (it->second.voice) output_->SetVolume(it->second.voice, it->second.request.volume);
}

void AudioService::SetLoop(SoundId id, bool loop) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    Sound& sound = it->second;
    double now = Now();
    // Position must be read before the loop flag changes. For a clip of 2 seconds looping at pitch
    // 1 since time 10, time 15 is 5 seconds in, which would count as ended once the loop is off;
    // rebased to position 1, it ends at time 16.
    if (!sound.voice && now >= sound.startsAt) {
        // Rebase game-time playback, so a loop switched off ends at the end of its current pass.
        sound.request.startPosition = Position(id);
        sound.startsAt = now;
    }
    sound.request.loop = loop;
    if (sound.voice) output_->SetLoop(sound.voice, loop);
}

size_t AudioService::PlayingCount() const {
    double now = Now();
    return static_cast<size_t>(std::count_if(sounds_.begin(), sounds_.end(),
                                             [&](const auto& entry) { return !HasEnded(entry.second, now); }));
}

void AudioService::BeginFrame() {
    // A lost device is dropped first, so the end checks below go by game time instead of asking
    // it.
    if (output_ && !output_->IsConnected()) {
        Log::Warning("AudioService", "the sound device was lost; the game goes on without sound");
        SetOutput(nullptr);
    }
    double now = Now();
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!HasEnded(it->second, now)) {
            ++it;
            continue;
        }
        ReleaseVoice(it->second);
        it = sounds_.erase(it);
    }
    // A one-shot sound whose delay and whole length both passed since the last frame has already
    // been erased above, unheard.
    for (auto& [id, sound] : sounds_)
        if (sound.waiting && now >= sound.startsAt) {
            sound.waiting = false;
            StartOnDevice(sound);
        }
}

}  // namespace engine
