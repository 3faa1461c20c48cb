/*
 * Checks that music whose clip is still being made can join a sound manager that is already
 * running: on the second frame in lockstep, on some later frame otherwise, and not at all when the
 * maker returns null. Compose builds the scene, the tests step the frames by hand, and two helpers
 * read the manager's soundInfos and looping sources to see what joined.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundSounds.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

std::shared_ptr<const engine::AudioClip> Tone() {
    return engine::AudioClip::FromSamples("tone", std::vector<std::int16_t>(8000, 1000), 8000, 1);
}

/// A sound manager with one effect, and the music made in the background.
class BackgroundSoundsTest : public ::testing::Test {
protected:
    BackgroundSoundsTest() {
        engine::PersistentData::SetDirectory(folder.Path());
        engine.SetFixedDelta(0.1f);
    }
    ~BackgroundSoundsTest() override { engine::PersistentData::SetDirectory(""); }

    void Compose(BackgroundSounds::Maker make) {
        scene.CreateObject("save").AddComponent<SaveManager>();
        engine::SceneObject& holder = scene.CreateObject("sounds");
        // The holder stays inactive until soundInfos is filled, so the manager first becomes
        // active with its effect already in place.
        holder.SetActive(false);
        manager = &holder.AddComponent<SoundManager>();
        manager->soundInfos = {{"ball-out", Tone(), SoundType::SoundEffect, false, 1}};
        holder.SetActive(true);
        later = &scene.CreateObject("background-sounds").AddComponent<BackgroundSounds>();
        later->Add({"music", nullptr, SoundType::Music, true, 0.5f}, std::move(make));
    }
    int MusicLooping() const {
        int n = 0;
        // Adds 1 for an entry that has the music id and a non-null source, so a second start of
        // the loop would show as 2.
        for (const auto& p : manager->LoopingAudioSources()) n += p.soundInfo.id == "music" && p.audioSource;
        return n;
    }
    bool MusicKnown() const {
        for (const SoundInfo& info : manager->soundInfos)
            if (info.id == "music") return info.audioClip != nullptr;
        return false;
    }

    testsupport::TempDirectory folder;
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    SoundManager* manager = nullptr;
    BackgroundSounds* later = nullptr;
};

TEST_F(BackgroundSoundsTest, InLockstepTheMusicJoinsOnTheSecondFrameHoweverLongItTakesAndLoops) {
    engine.SetLockstep(true);
    Compose([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // slower than a frame
        return Tone();
    });
    engine.RunFrame();
    EXPECT_FALSE(MusicKnown()) << "the first frame does not wait for it";
    // Nothing sleeps between the two frames, so this one has to wait out what is left of the
    // maker's 50 ms.
    engine.RunFrame();
    EXPECT_TRUE(MusicKnown());
    EXPECT_EQ(MusicLooping(), 1);
    EXPECT_TRUE(later->Done());
    engine.RunFrame();
    EXPECT_EQ(MusicLooping(), 1) << "started once";
}

TEST_F(BackgroundSoundsTest, MusicSwitchedOffJoinsSilentAndPlaysWhenSwitchedOn) {
    Compose(Tone);
    manager->SetSoundTypeOnOff(SoundType::Music, false);
    // Without lockstep the joining frame depends on thread timing, so this polls for up to 200
    // frames and stops as soon as the work is done.
    for (int i = 0; i < 200 && !later->Done(); ++i) {
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(later->Done());
    EXPECT_TRUE(MusicKnown());
    EXPECT_EQ(MusicLooping(), 0);
    manager->SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_EQ(MusicLooping(), 1);
}

TEST_F(BackgroundSoundsTest, AClipThatCannotBeMadeLeavesTheSoundOut) {
    engine.SetLockstep(true);
    Compose([] { return std::shared_ptr<const engine::AudioClip>(); });
    engine.RunFrame();
    engine.RunFrame();
    // Done means the maker has finished, not that it gave a clip; the one entry left is the effect
    // from Compose.
    EXPECT_TRUE(later->Done());
    EXPECT_FALSE(MusicKnown());
    EXPECT_EQ(manager->soundInfos.size(), 1u);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
