/*
 * Checks the texts that the level-complete popup shows and when its extra-balls line is visible.
 * The fixture builds a canvas, the popup with three labels and a popup manager that knows it as
 * "level_complete". Tests open the popup through the manager with a level, a score and a number of
 * added balls, then read the labels directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LevelCompletePopup.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {
namespace {

class LevelCompletePopupTest : public ::testing::Test {
protected:
    LevelCompletePopupTest() {
        engine.SetFixedDelta(0.05f);
        engine::Scene& scene = engine.GetScene();
        engine::SceneObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& panel = scene.CreateObject("level-complete", &canvas);
        panel.ReplaceTransform<engine::RectTransform>();
        // The panel stays inactive while the popup is added and its three label fields are filled,
        // so it is first shown with its references in place.
        panel.SetActive(false);
        popup = &panel.AddComponent<LevelCompletePopup>();
        popup->levelNumberText = Label(panel, "level");
        popup->scoreText = Label(panel, "score");
        popup->ballIncreaseText = Label(panel, "extra");
        engine::SceneObject& managerObject = scene.CreateObject("popups");
        managerObject.SetActive(false);
        auto& manager = managerObject.AddComponent<PopupManager>();
        manager.popupInfos = {{"level_complete", engine::Handle<Popup>(popup)}};
        // Activation comes last because the manager needs its popup list when it wakes, and Show
        // looks up "level_complete" through the manager.
        managerObject.SetActive(true);
    }
    engine::Handle<engine::Text> Label(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine.GetScene().CreateObject(name, &parent);
        o.ReplaceTransform<engine::RectTransform>();
        return engine::Handle<engine::Text>(o.AddComponent<engine::Text>());
    }
    void Show(std::int32_t level, std::int32_t score, std::int32_t extra) {
        PopupManager::Instance()->Show("level_complete", PopupData{level, score, extra}, nullptr);
    }
    // ActiveSelf reads the label object's own flag, so the answer does not depend on whether the
    // panel around it is active.
    bool ExtraLineShown() const { return popup->ballIncreaseText->GetSceneObject().ActiveSelf(); }

    engine::Engine engine;
    LevelCompletePopup* popup = nullptr;
};

TEST_F(LevelCompletePopupTest, ShowsLevelScoreWithTwoSpacesAndNoExtraLineWithoutAddedBalls) {
    Show(12, 340, 0);
    EXPECT_EQ(popup->levelNumberText->GetText(), "LEVEL 12");
    EXPECT_EQ(popup->scoreText->GetText(), "SCORE:  340");
    EXPECT_FALSE(ExtraLineShown());
}

TEST_F(LevelCompletePopupTest, TheExtraLineComesAndGoesWithEachShowing) {
    Show(10, 250, 15);
    EXPECT_TRUE(ExtraLineShown());
    EXPECT_EQ(popup->ballIncreaseText->GetText(), "+15 BALLS!");
    popup->Hide(false);
    // The popup must be fully hidden before it is shown again. Ten frames at the fixture's 0.05
    // step make half a second.
    for (int i = 0; i < 10; ++i) engine.RunFrame();  // the hide animation ends
    Show(11, 260, 0);
    EXPECT_FALSE(ExtraLineShown());
    // The text is rewritten even for zero added balls; only the label's active flag hides it. This
    // also proves that the earlier "+15 BALLS!" does not linger.
    EXPECT_EQ(popup->ballIncreaseText->GetText(), "+0 BALLS!");
}

}  // namespace
}  // namespace Tarnwick::Spindrop
