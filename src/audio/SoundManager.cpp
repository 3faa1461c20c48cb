/*
 * Starts each sound on a new scene object with its own audio source and keeps a handle to it in
 * one of two lists, one-shot or looping. Awake settles the two user switches, and Start then
 * begins the catalogue's automatic loops. The switches are tested when a sound starts; turning one
 * off also stops what is already playing of that type. Finished one-shots are swept in Update,
 * while loops stay listed until they are stopped.
 */
#include "audio/SoundManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/Scene.h"
#include "persistence/SaveManager.h"

namespace Tarnwick {

void SoundManager::Awake() {
    SingletonComponent::Awake();
    if (SaveManager* store = SaveManager::Instance()) store->Register(*this);
    playingAudioSources_.clear();
    loopingAudioSources_.clear();
    // Without a save store or a saved entry both switches are on. This has to be settled before
    // Start, whose Play calls test them.
    if (!LoadSave()) {
        isMusicOn_ = true;
        isSoundEffectsOn_ = true;
    }
}

bool SoundManager::LoadSave() {
    SaveManager* store = SaveManager::Instance();
    if (!store) return false;
    engine::JsonNode saved = store->LoadSave(*this);
    if (!saved) return false;
    isMusicOn_ = saved["is_music_on"].AsBool();
    isSoundEffectsOn_ = saved["is_sound_effects_on"].AsBool();
    return true;
}

SaveMap SoundManager::Save() const {
    return SaveMap{{"is_music_on", isMusicOn_}, {"is_sound_effects_on", isSoundEffectsOn_}};
}

void SoundManager::Start() {
    for (const SoundInfo& info : soundInfos)
        if (info.playAndLoopOnStart) Play(info.id, true, 0);
}

void SoundManager::PlaySound(const std::string& id, bool loop, float playDelay, float pitch) {
    // If two rows share an id, the first one is played.
    auto it = std::find_if(soundInfos.begin(), soundInfos.end(), [&](const SoundInfo& s) { return s.id == id; });
    if (it == soundInfos.end()) {
        engine::Log::Error("SoundManager", "There is no Sound Info with the given id: " + id);
        return;
    }
    const SoundInfo& info = *it;
    // A sound refused here is dropped, not remembered; only rows with playAndLoopOnStart are
    // started when the switch comes back on.
    if ((info.type == SoundType::SoundEffect && !isSoundEffectsOn_) || (info.type == SoundType::Music && !isMusicOn_))
        return;
    engine::SceneObject& holder = GetSceneObject().GetScene().CreateObject("sound_" + id, &GetSceneObject());
    auto& source = holder.AddComponent<engine::AudioSource>();
    source.SetClip(info.audioClip);
    source.SetLoop(loop);
    source.SetTime(0);
    source.SetVolume(info.clipVolume);
    source.SetPitch(pitch);
    if (playDelay > 0)
        source.PlayDelayed(playDelay);
    else
        source.Play();
    (loop ? loopingAudioSources_ : playingAudioSources_).push_back({info, engine::Handle<engine::AudioSource>(source)});
}

void SoundManager::Update() {
    // A handle without a source means the object is already gone, so only the entry is removed; a
    // source that has ended takes its object with it.
    std::erase_if(playingAudioSources_, [](const PlayingSound& p) {
        engine::AudioSource* source = p.audioSource.Get();
        if (source && source->IsPlaying()) return false;
        if (source) source->GetSceneObject().GetScene().Destroy(source->GetSceneObject());
        return true;
    });
}

template <class Matches> void SoundManager::StopWhere(Matches matches) {
    auto stop = [&](std::vector<PlayingSound>& list) {
        std::erase_if(list, [&](const PlayingSound& p) {
            if (!matches(p.soundInfo)) return false;
            if (engine::AudioSource* source = p.audioSource.Get()) {
                source->Stop();
                source->GetSceneObject().GetScene().Destroy(source->GetSceneObject());
            }
            return true;
        });
    };
    stop(playingAudioSources_);
    stop(loopingAudioSources_);
}

void SoundManager::Stop(const std::string& id) {
    StopWhere([&](const SoundInfo& s) { return s.id == id; });
}

void SoundManager::Stop(SoundType type) {
    StopWhere([&](const SoundInfo& s) { return s.type == type; });
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn) {
    if (type == SoundType::Music) {
        // Without this return a repeated "on" would start every automatic loop a second time over
        // the one already playing.
        if (isMusicOn_ == isOn) return;
        isMusicOn_ = isOn;
    } else if (type == SoundType::SoundEffect) {
        if (isSoundEffectsOn_ == isOn) return;
        isSoundEffectsOn_ = isOn;
    }
    // The switch is already set here, because PlaySound would refuse the loops while it still read
    // off.
    if (isOn) {
        for (const SoundInfo& info : soundInfos)
            if (info.type == type && info.playAndLoopOnStart) Play(info.id, true, 0);
    } else {
        Stop(type);
    }
}

void SoundManager::DescribeState(engine::StateWriter& out) const {
    out.Field("isMusicOn", isMusicOn_);
    out.Field("isSoundEffectsOn", isSoundEffectsOn_);
    out.Field("playing", static_cast<int>(playingAudioSources_.size()));
    out.Field("looping", static_cast<int>(loopingAudioSources_.size()));
}

}  // namespace Tarnwick
