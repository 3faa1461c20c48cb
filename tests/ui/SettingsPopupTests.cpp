/*
 * Runs the settings popup, the sound manager and the save store together, twice over one temporary
 * folder, to check that a flipped switch reaches the file at once and comes back in the next run.
 * Compose() builds the whole scene and starts it with one frame; the test then shows the popup,
 * clicks and reads the file. The folder belongs to the fixture and so outlives both scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/ui/Image.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"
#include "support/UiTestScene.h"
#include "ui/PopupManager.h"
#include "ui/SettingsPopup.h"

namespace Tarnwick {
namespace {

class SettingsPopupTest : public testing::Test {
protected:
    // The directory has to be set before Compose() creates the save store. The destructor sets it
    // again while the folder still exists, since members are destroyed after its body.
    SettingsPopupTest() { engine::PersistentData::SetDirectory(folder.Path()); }
    ~SettingsPopupTest() override { engine::PersistentData::SetDirectory(""); }

    /// Save store, sound manager with a looping music, and the popup with its two switches
    /// (music at the top, sound below), each switch 200 wide.
    void Compose(uitest::UiTestScene& ui) {
        engine::Scene& scene = ui.engine.GetScene();
        scene.CreateObject("save").AddComponent<SaveManager>();
        engine::SceneObject& soundObject = scene.CreateObject("sounds");
        // Off until soundInfos is filled, so that the manager starts with its music known and
        // after the save store has been created.
        soundObject.SetActive(false);
        sounds = &soundObject.AddComponent<SoundManager>();
        std::vector<std::int16_t> samples(8000, 1000);
        sounds->soundInfos = {{"music", engine::AudioClip::FromSamples("tone", samples, 8000, 1), SoundType::Music, true, 0.5f}};
        soundObject.SetActive(true);

        engine::RectTransform& popupRect = ui.AddRect("settings", {0, 0}, {1080, 1920});
        popupRect.GetSceneObject().SetActive(false);
        popup = &popupRect.GetSceneObject().AddComponent<Tessary::SettingsPopup>();
        // The sign of y selects the name and the popup field together: 200 builds the music
        // switch, -200 the sound switch. Each track is its own slide area.
        for (float y : {200.0f, -200.0f}) {
            engine::Image& track = ui.AddGraphic<engine::Image>(y > 0 ? "music" : "sound", {0, y}, {200, 80}, &popupRect.GetSceneObject());
            engine::RectTransform& knob = ui.AddRect("knob", {0, 0}, {80, 80}, &track.GetSceneObject());
            auto& toggle = track.GetSceneObject().AddComponent<ToggleSlider>();
            toggle.handle = engine::Handle<engine::RectTransform>(knob);
            toggle.handleSlideArea = engine::Handle<engine::RectTransform>(track.GetRectTransform());
            toggle.handleAnimSpeed = 0.2f;
            (y > 0 ? popup->musicToggle : popup->soundToggle) = engine::Handle<ToggleSlider>(toggle);
        }
        engine::SceneObject& popups = scene.CreateObject("popups");
        popups.SetActive(false);
        popups.AddComponent<PopupManager>().popupInfos = {{"settings", engine::Handle<Popup>(*popup)}};
        popups.SetActive(true);
        ui.engine.RunFrame();
    }
    // A file that cannot be read gives an empty text, so the searches for a key fail as ordinary
    // checks.
    std::string SaveFile() const {
        return engine::Files::Read(folder.Path() + "/save.json").value_or("");
    }

    testsupport::TempDirectory folder;
    SoundManager* sounds = nullptr;
    Tessary::SettingsPopup* popup = nullptr;
};

TEST_F(SettingsPopupTest, SwitchesShowTheSavedStateAndAFlipIsSavedAtOnce) {
    {
        // The block destroys the first scene before the second is built, as a restart would.
        // Between the two, sounds and popup point to destroyed components until Compose() sets
        // them again.
        uitest::UiTestScene ui;
        Compose(ui);
        PopupManager::Instance()->Show("settings");
        for (int frame = 0; frame < 30; ++frame) ui.engine.RunFrame();  // the switches start after the popup set them; the fade ends
        EXPECT_TRUE(popup->musicToggle->IsOn());
        // The track is centred on x 540 and runs from 440 to 640, so 500 lies left of its middle.
        ui.Click({500, 960 + 200});  // the music switch's off half
        EXPECT_FALSE(sounds->IsMusicOn());
        EXPECT_NE(SaveFile().find("\"is_music_on\":false"), std::string::npos) << "saved before any pause or quit";
        EXPECT_NE(SaveFile().find("\"is_sound_effects_on\":true"), std::string::npos);
    }
    uitest::UiTestScene ui;  // the next run
    Compose(ui);
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_FALSE(popup->musicToggle->IsOn()) << "the switches tell the truth before the popup first shows";
    PopupManager::Instance()->Show("settings");
    for (int frame = 0; frame < 30; ++frame) ui.engine.RunFrame();
    EXPECT_FALSE(popup->musicToggle->IsOn()) << "the switch's own default must not win over the saved state";
    EXPECT_TRUE(popup->soundToggle->IsOn());
    EXPECT_FALSE(sounds->IsMusicOn());
    EXPECT_EQ(sounds->PlayingAudioSources().size(), 0u) << "opening the popup starts no music";
}

}  // namespace
}  // namespace Tarnwick
