// A small canvas drawn by the window renderer: a rounded panel, a text and a button with a
// label, checked by the colours of known pixels in the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/PixelCount.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

using testsupport::CountNear;

// Builds the canvas, runs one frame, saves it as a PNG and counts pixels near an expected colour
// in fixed rectangles. The lower bounds sit below the rectangle's area, so a few pixels may
// differ: the panel sample holds 50 x 50 = 2500 and needs more than 2400.
TEST(UiScreenshot, APanelATextAndAButtonAppearWhereTheCanvasPutsThem) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    // At this scale the panel's 800 x 900 units become 400 x 450 pixels around the centre (270,
    // 480), hence x 70..470 and y 255..705.
    uitest::UiTestScene ui(540, 960);  // canvas scale 0.5
    ASSERT_TRUE(OpenWindow(ui.engine, {"ui-screenshot", 540, 960, 0, false}));

    const Color panelColor{0.16f, 0.20f, 0.30f}, buttonColor{0.95f, 0.55f, 0.15f}, white{1, 1, 1};
    auto& panel = ui.AddGraphic<Image>("panel", {0, 0}, {800, 900});
    panel.SetColor(panelColor);
    panel.SetCornerRadius(60);
    auto& title = ui.AddGraphic<Text>("title", {0, 250}, {700, 200}, &panel.GetSceneObject());
    title.SetText("Level <color=#FFD040FF>12</color>\nComplete");
    title.SetFontSize(80);
    title.SetAlignment(TextAnchor::MiddleCenter);
    // The offset counts from the panel's centre with y up: -200 units is 100 pixels below 480, so
    // the button is centred on y 380.
    auto& buttonImage = ui.AddGraphic<Image>("button", {0, -200}, {500, 160}, &panel.GetSceneObject());
    buttonImage.SetColor(buttonColor);
    // Half the height of 160, so the button's short ends are half circles.
    buttonImage.SetCornerRadius(80);
    buttonImage.GetSceneObject().AddComponent<Button>();
    auto& label = ui.AddGraphic<Text>("label", {}, {500, 160}, &buttonImage.GetSceneObject());
    label.SetText("Next");
    label.SetFontSize(70);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor({0.1f, 0.1f, 0.1f});
    // The screenshot needs a drawn frame, so this comes after the canvas is complete and before
    // SaveScreenshot.
    ui.engine.RunFrame();

    std::filesystem::path dir = std::filesystem::path(SPINDROP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "ui-canvas.png").string();
    ASSERT_TRUE(ui.engine.GetService<Renderer>().SaveScreenshot(file));
    PixelImage image;
    ASSERT_TRUE(ReadPng(file, image));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // Pixels: the panel spans x 70..470, y 255..705; the button x 145..395, y 340..420; the
    // title's two lines sit around y 605.
    EXPECT_GT(CountNear(image, 90, 450, 140, 500, panelColor), 2400) << "panel body";
    // The radius of 60 units is 30 pixels, around (100, 285). Even the sample's inner corner (76,
    // 261) is about 34 pixels from there, so the whole square lies outside the arc.
    EXPECT_EQ(CountNear(image, 70, 255, 76, 261, panelColor), 0) << "the panel's corner is rounded off";
    EXPECT_EQ(CountNear(image, 10, 10, 60, 60, panelColor), 0) << "outside the panel";
    EXPECT_GT(CountNear(image, 160, 360, 200, 400, buttonColor), 1500) << "button body";
    EXPECT_GT(CountNear(image, 200, 540, 340, 680, white), 150) << "white title text";
    // The markup's D0 and 40 are 208 / 255 = 0.816 and 64 / 255 = 0.25.
    EXPECT_GT(CountNear(image, 200, 540, 400, 680, {1, 0.816f, 0.25f}), 50) << "the number in its markup colour";
    EXPECT_GT(CountNear(image, 200, 350, 340, 410, {0.1f, 0.1f, 0.1f}), 100) << "dark button label";
}

}  // namespace
