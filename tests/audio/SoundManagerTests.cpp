/*
 * Checks how the sound manager plays, lists and removes sources, and how its two on/off switches
 * act and persist. MakeManager builds a save store and then a manager with a small catalogue. The
 * tests call Play or flip a switch and read two lists: one for sounds that play once and one for
 * looping sounds. Time moves only through RunFrame, at 0.1 s a frame, so clip endings are
 * predictable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/SaveManager.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick {
namespace {

// Builds a mono clip at 8000 samples a second, so the sample count sets the length: 0.25 s gives
// 2000 samples and 2 s gives 16000.
std::shared_ptr<const engine::AudioClip> Tone(float seconds) {
    std::vector<std::int16_t> samples(static_cast<size_t>(seconds * 8000), 1000);
    return engine::AudioClip::FromSamples("tone", std::move(samples), 8000, 1);
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        engine::PersistentData::SetDirectory(folder.Path());
        engine.SetFixedDelta(0.1f);
    }
    ~SoundManagerTest() override { engine::PersistentData::SetDirectory(""); }

    /// A scene with a save store and a sound manager holding one effect and one looping music.
    SoundManager& MakeManager() {
        // The save store is created first, so it is already in the scene when the manager wakes
        // and needs its saved switches.
        scene.CreateObject("save").AddComponent<SaveManager>();
        engine::SceneObject& holder = scene.CreateObject("sounds");
        holder.SetActive(false);  // the catalogue is set before the manager wakes, as an editor would
        auto& manager = holder.AddComponent<SoundManager>();
        manager.soundInfos = {{"ball-out", Tone(0.25f), SoundType::SoundEffect, false, 0.8f},
                              {"music", Tone(2.0f), SoundType::Music, true, 0.5f}};
        holder.SetActive(true);
        return manager;
    }
    // Counts entries with this id whose source still exists; an entry left with an empty source
    // handle does not count.
    static int Count(const std::vector<SoundManager::PlayingSound>& list, const std::string& id) {
        int n = 0;
        for (const auto& p : list) n += p.soundInfo.id == id && p.audioSource ? 1 : 0;
        return n;
    }

    testsupport::TempDirectory folder;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

TEST_F(SoundManagerTest, FirstRunHasBothSwitchesOnAndStartsTheMusicBeforeTheFirstFrame) {
    SoundManager& manager = MakeManager();
    EXPECT_TRUE(manager.IsMusicOn());
    EXPECT_TRUE(manager.IsSoundEffectsOn());
    engine.RunFrame();
    // This has to be an ASSERT, since the next line indexes the first entry of the list.
    ASSERT_EQ(Count(manager.LoopingAudioSources(), "music"), 1);
    const engine::AudioSource& music = *manager.LoopingAudioSources()[0].audioSource;
    EXPECT_TRUE(music.Loop());
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_EQ(music.GetSceneObject().Name(), "sound_music");
    EXPECT_EQ(music.GetSceneObject().Parent(), &manager.GetSceneObject());
}

TEST_F(SoundManagerTest, OverlappingEffectsEachGetASourceThatIsRemovedAfterItEnds) {
    SoundManager& manager = MakeManager();
    engine.RunFrame();
    manager.Play("ball-out");
    manager.Play("ball-out");
    EXPECT_EQ(Count(manager.PlayingAudioSources(), "ball-out"), 2);
    // A 0.25 s clip is over within three frames of 0.1 s; the other two leave time for the
    // finished sources to be removed.
    for (int i = 0; i < 5; ++i) engine.RunFrame();  // 0.5 s: both 0.25 s sounds have ended
    EXPECT_TRUE(manager.PlayingAudioSources().empty());
    EXPECT_EQ(manager.GetSceneObject().ChildCount(), 1u);  // only the music is left
}

TEST_F(SoundManagerTest, SwitchingMusicOffStopsItAndOnRestartsItOnce) {
    SoundManager& manager = MakeManager();
    engine.RunFrame();
    manager.SetSoundTypeOnOff(SoundType::Music, false);
    // Switching off empties the list at once, without waiting for a frame.
    EXPECT_TRUE(manager.LoopingAudioSources().empty());
    manager.Play("music");  // dropped silently while music is off
    EXPECT_TRUE(manager.PlayingAudioSources().empty());
    manager.SetSoundTypeOnOff(SoundType::Music, true);
    manager.SetSoundTypeOnOff(SoundType::Music, true);  // already on: no second copy
    EXPECT_EQ(Count(manager.LoopingAudioSources(), "music"), 1);
    // A time of zero shows that the music starts again from its beginning and does not resume
    // where it stopped.
    EXPECT_FLOAT_EQ(manager.LoopingAudioSources()[0].audioSource->Time(), 0.0f);
}

TEST_F(SoundManagerTest, EffectsOffDropsPlaysAndDoesNotPlayThemLater) {
    SoundManager& manager = MakeManager();
    manager.SetSoundTypeOnOff(SoundType::SoundEffect, false);
    manager.Play("ball-out");
    // Switching effects back on must not replay the dropped request: a Play made while its type is
    // off is not queued.
    manager.SetSoundTypeOnOff(SoundType::SoundEffect, true);
    EXPECT_TRUE(manager.PlayingAudioSources().empty());
}

TEST_F(SoundManagerTest, UnknownIdIsAnErrorAndCreatesNothing) {
    SoundManager& manager = MakeManager();
    testsupport::LogCapture log;
    manager.Play("missing");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[SoundManager] There is no Sound Info with the given id: missing"}));
    EXPECT_TRUE(manager.PlayingAudioSources().empty());
}

TEST_F(SoundManagerTest, SwitchesGoToTheSaveFileAndAMissingEffectsKeyRestoresThemOff) {
    SoundManager& manager = MakeManager();
    manager.SetSoundTypeOnOff(SoundType::Music, false);
    engine.SetApplicationPaused(true);  // the store writes the file
    std::optional<std::string> text = engine::Files::Read(folder / "save.json");
    ASSERT_TRUE(text);
    engine::JsonNode written = engine::JsonNode::Parse(*text)["sound_manager"];
    EXPECT_EQ(written.Keys(), (std::vector<std::string>{"is_music_on", "is_sound_effects_on"}));
    EXPECT_FALSE(written["is_music_on"].AsBool());
    EXPECT_TRUE(written["is_sound_effects_on"].AsBool());
    // The first manager and store are removed before the file is replaced, so the second
    // MakeManager starts from the text written below.
    scene.DestroyAll();

    FILE* f = std::fopen((folder / "save.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The section exists but lacks the effects key, which differs from a first run. With nothing
    // saved both switches are on; here the absent key reads as off.
    std::fputs(R"({"sound_manager": {"is_music_on": true}})", f);
    std::fclose(f);
    SoundManager& restored = MakeManager();
    EXPECT_TRUE(restored.IsMusicOn());
    EXPECT_FALSE(restored.IsSoundEffectsOn());
}

}  // namespace
}  // namespace Tarnwick
