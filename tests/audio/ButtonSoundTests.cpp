/*
 * Drives a ButtonSound with injected pointer input and checks that a full click plays its sound
 * once, while a press alone plays nothing. Each test puts a button on the fixture's canvas and,
 * where sound is wanted, adds a SoundManager first. It then clicks at screen pixels and counts the
 * matching entries in the manager's list of playing sources. The clip outlasts the few frames a
 * test runs, so the count adds up over successive clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/PersistentData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/SaveManager.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "support/UiTestScene.h"

namespace Tarnwick {
namespace {

using engine::Vector2;

/// A button with a click sound in the middle of a 1080 x 1920 screen.
class ButtonSoundTest : public ::testing::Test {
protected:
    // The directory is a process-wide setting, so it is redirected before a SaveManager exists and
    // replaced again in the destructor. Otherwise later tests would keep using this fixture's
    // temporary folder.
    ButtonSoundTest() { engine::PersistentData::SetDirectory(folder.Path()); }
    ~ButtonSoundTest() override { engine::PersistentData::SetDirectory(""); }

    // The holder stays inactive while the catalogue is filled, so the manager wakes with its clip
    // already listed.
    SoundManager& AddSoundManager() {
        ui.engine.GetScene().CreateObject("save").AddComponent<SaveManager>();
        engine::SceneObject& holder = ui.engine.GetScene().CreateObject("sounds");
        holder.SetActive(false);
        auto& manager = holder.AddComponent<SoundManager>();
        std::vector<std::int16_t> samples(8000, 1000);  // 1 s: still playing when counted
        manager.soundInfos = {{"click", engine::AudioClip::FromSamples("click", std::move(samples), 8000, 1)}};
        holder.SetActive(true);
        return manager;
    }
    // The position is an offset from the screen centre: {0, 300} is clicked at pixel {540, 1260}.
    engine::SceneObject& AddButton(const std::string& name, Vector2 position) {
        engine::SceneObject& o = ui.AddGraphic<engine::Image>(name, position, {300, 150}).GetSceneObject();
        o.AddComponent<engine::Button>();
        o.AddComponent<ButtonSound>().soundId = "click";
        return o;
    }
    static int Clicks(const SoundManager& manager) {
        int n = 0;
        for (const auto& playing : manager.PlayingAudioSources()) n += playing.soundInfo.id == "click" ? 1 : 0;
        return n;
    }

    testsupport::TempDirectory folder;
    uitest::UiTestScene ui;
    const Vector2 centre{540, 960};
};

TEST_F(ButtonSoundTest, EachClickPlaysTheSoundOnce) {
    SoundManager& manager = AddSoundManager();
    AddButton("button", {});
    ui.Click(centre);
    EXPECT_EQ(Clicks(manager), 1);
    ui.Press(centre);
    EXPECT_EQ(Clicks(manager), 1) << "a press alone is no click";
    ui.Release(centre);
    EXPECT_EQ(Clicks(manager), 2);
}

TEST_F(ButtonSoundTest, ACopyPlaysForItsOwnButtonAndTheOriginalStillPlaysOnce) {
    SoundManager& manager = AddSoundManager();
    engine::SceneObject& original = AddButton("button", {0, 300});
    engine::SceneObject& copy = ui.engine.GetScene().Instantiate(original, ui.canvasObject);
    // Moving the copy leaves the two 150-high buttons 600 apart. Left stacked, one click position
    // could not tell them apart.
    copy.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -300});
    ui.Click(centre + Vector2{0, -300});
    EXPECT_EQ(Clicks(manager), 1);
    ui.Click(centre + Vector2{0, 300});
    EXPECT_EQ(Clicks(manager), 2);

    ui.engine.GetScene().Destroy(*copy.GetComponent<ButtonSound>());
    // Destroy is deferred, so a frame runs before the click. Only the ButtonSound goes; the copy's
    // Button stays in place.
    ui.engine.RunFrame();
    ui.Click(centre + Vector2{0, -300});
    EXPECT_EQ(Clicks(manager), 2) << "a removed ButtonSound no longer listens";
}

TEST_F(ButtonSoundTest, WithoutASoundManagerTheClickIsSilent) {
    AddButton("button", {});
    testsupport::LogCapture log;
    ui.Click(centre);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ButtonSoundTest, AnObjectWithoutAButtonIsReported) {
    // The capture starts before the component is added, because the report is expected during
    // AddComponent, with no frame run.
    testsupport::LogCapture log;
    engine::SceneObject& o = ui.AddGraphic<engine::Image>("label", {}, {300, 150}).GetSceneObject();
    o.AddComponent<ButtonSound>().soundId = "click";
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[ButtonSound] There is no Button on label"});
}

}  // namespace
}  // namespace Tarnwick
