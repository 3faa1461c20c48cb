#pragma once
// Plays every sound of the application by id: short effects and looping music, each on its own
// audio-source object, under two saved user switches (music, sound effects).

#include <string>
#include <vector>

#include "audio/SoundInfo.h"
#include "core/SingletonComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Handle.h"
#include "persistence/ISaveable.h"

namespace Tarnwick {

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
public:
    /// One sound started and not yet cleaned up.
    struct PlayingSound {
        SoundInfo soundInfo;
        engine::Handle<engine::AudioSource> audioSource;
    };

    std::vector<SoundInfo> soundInfos;  ///< the catalogue (designer values)

    bool IsMusicOn() const { return isMusicOn_; }
    bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

    std::string SaveId() const override { return "sound_manager"; }
    SaveMap Save() const override;
    /// Restores both switches from the save store; false when nothing was saved for this manager.
    bool LoadSave();

    void Play(const std::string& id) { Play(id, false, 0); }
    /// Plays the sound registered under `id` on a new source; `playDelay` in seconds.
    void Play(const std::string& id, bool loop, float playDelay) { PlaySound(id, loop, playDelay, 1); }
    /// Plays `id` once at once, `pitch` times as fast and as high (a run of the same effect
    /// climbing a scale).
    void PlayPitched(const std::string& id, float pitch) { PlaySound(id, false, 0, pitch); }
    /// Stops every playing instance of `id`, one-shot and looping.
    void Stop(const std::string& id);
    /// Stops every playing instance of a type.
    void Stop(SoundType type);
    /// Flips a user switch; switching on restarts that type's looping sounds.
    void SetSoundTypeOnOff(SoundType type, bool isOn);

    const std::vector<PlayingSound>& PlayingAudioSources() const { return playingAudioSources_; }
    const std::vector<PlayingSound>& LoopingAudioSources() const { return loopingAudioSources_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    void PlaySound(const std::string& id, bool loop, float playDelay, float pitch);
    template <class Matches> void StopWhere(Matches matches);

    std::vector<PlayingSound> playingAudioSources_;
    std::vector<PlayingSound> loopingAudioSources_;
    bool isMusicOn_ = true;
    bool isSoundEffectsOn_ = true;
};

}  // namespace Tarnwick
