// The UI demo run headless: clicks injected as pointer input reach the button and its counter.
#include <gtest/gtest.h>

#include <string>

#include "demos/ClickCounter.h"
#include "demos/UiDemo.h"
#include "audio/SoundManager.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Tarnwick;
using namespace Tarnwick::Spindrop;
using engine::Vector2;

namespace {

class UiDemoTest : public ::testing::Test {
protected:
    UiDemoTest() {
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(540, 960);  // the default window: canvas scale 0.5
        ComposeUiDemo(engine, context);
        engine.RunFrame();
    }

    engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* found = engine.GetScene().Find("ui-demo")->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    /// The screen pixel at the centre of a UI element, plus `offset` pixels.
    Vector2 PixelsOf(const std::string& path, Vector2 offset = {}) {
        auto* rect = Find(path).GetComponent<engine::RectTransform>();
        return rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr) + offset;
    }
    void Pointer(Vector2 pixels, bool down) {
        engine::Input& input = engine.GetService<engine::Input>();
        input.InjectMouseMove(pixels);
        input.InjectMouseButton(0, down);
        engine.RunFrame();
    }
    void Click(Vector2 pixels) {
        Pointer(pixels, true);
        Pointer(pixels, false);
    }
    std::string Label() { return Find("panel/button/label").GetComponent<engine::Text>()->GetText(); }
    std::string Log() { return Find("log/log-text").GetComponent<engine::Text>()->GetText(); }

    engine::Engine engine;
    Options options;
    RunContext context{options, {}};
};

TEST_F(UiDemoTest, EachClickOnTheButtonCountsOnItsLabelIsLoggedOnScreenAndPlaysTheClickSound) {
    EXPECT_EQ(Label(), "Clicks: 0");
    EXPECT_EQ(Log(), "log:");
    for (int i = 0; i < 3; ++i) Click(PixelsOf("panel/button"));
    EXPECT_EQ(Label(), "Clicks: 3");
    EXPECT_EQ(Log(), "log:\n[UiDemo] click 1\n[UiDemo] click 2\n[UiDemo] click 3");
    EXPECT_EQ(Find("panel/button").GetComponent<ClickCounter>()->Clicks(), 3);
    ASSERT_TRUE(SoundManager::Exists());
    ASSERT_FALSE(SoundManager::Instance()->PlayingAudioSources().empty());
    EXPECT_EQ(SoundManager::Instance()->PlayingAudioSources().back().soundInfo.id, "click");
}

TEST_F(UiDemoTest, PointerInputOffTheButtonCountsNothing) {
    Click(PixelsOf("panel/picture"));
    Click(PixelsOf("panel/button", {0, 60}));  // just above the button (85 pixels tall at scale 0.5)
    Pointer(PixelsOf("panel/button"), true);
    Pointer(PixelsOf("panel/picture"), false);  // pressed on the button, released off it
    EXPECT_EQ(Label(), "Clicks: 0");
    Click(PixelsOf("panel/button", {140, 0}));  // near its right end (290 pixels wide)
    EXPECT_EQ(Label(), "Clicks: 1");
}

}  // namespace
