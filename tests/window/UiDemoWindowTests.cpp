// `spindrop --ui-demo` in a window: clicks injected as pointer input count on the button and
// land on the on-screen log, and the screenshot shows the panel, the button and the log lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run/Runner.h"
#include "demos/UiDemo.h"
#include "engine/io/PngFile.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PixelCount.h"

using namespace Tarnwick::Spindrop;
using engine::Color;
using engine::Vector2;

namespace {

using testsupport::CountNear;

TEST(UiDemoWindow, ClicksCountOnTheButtonAndShowOnTheLog) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display; ctest runs this suite under xvfb-run";
    std::filesystem::path dir = std::filesystem::path(SPINDROP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    Options options;
    options.uiDemo = true;
    options.frames = 12;
    options.screenshotFile = (dir / "ui-demo.png").string();

    std::string label;
    int status = RunApp(options, [&](engine::Engine& engine, RunContext& context) {
        ComposeUiDemo(engine, context);
        engine::SceneObject& button = *engine.GetScene().Find("ui-demo/panel/button");
        // Three clicks on frames 2 to 7: press on even frames, release on odd ones.
        engine.FrameStarted().Add([&engine, &button] {
            std::uint64_t frame = engine.Time().frameCount + 1;  // the frame about to run
            if (frame < 2 || frame > 7) return;
            auto* rect = button.GetComponent<engine::RectTransform>();
            engine::Input& input = engine.GetService<engine::Input>();
            input.InjectMouseMove(rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr));
            input.InjectMouseButton(0, frame % 2 == 0);
        });
        context.atEnd.push_back([&engine, &label] {
            label = engine.GetScene().Find("ui-demo/panel/button/label")->GetComponent<engine::Text>()->GetText();
            return true;
        });
    });
    ASSERT_EQ(status, kExitOk);
    EXPECT_EQ(label, "Clicks: 3");

    engine::PixelImage image;
    ASSERT_TRUE(engine::ReadPng(options.screenshotFile, image));
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    // Pixels at canvas scale 0.5: the panel spans x 45..495, y 330..870; the button x 125..415,
    // y 385..470; the log's last line sits at y 30..55 from x 30.
    EXPECT_GT(CountNear(image, 60, 700, 120, 760, {0.16f, 0.20f, 0.30f}), 3000) << "panel body";
    EXPECT_GT(CountNear(image, 140, 400, 190, 455, {0.95f, 0.55f, 0.15f}), 2200) << "button body";
    EXPECT_GT(CountNear(image, 120, 30, 200, 58, {0.70f, 0.74f, 0.80f}), 30) << "\"[UiDemo] click 3\" on the last log line";
    EXPECT_GT(CountNear(image, 120, 58, 200, 110, {0.70f, 0.74f, 0.80f}), 60) << "the earlier clicks above it";
}

}  // namespace
