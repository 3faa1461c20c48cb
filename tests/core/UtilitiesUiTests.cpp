// The helpers of Utilities that read the screen, the pointer, cameras and canvases, or make
// textures and bridge calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utilities.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"

namespace Tarnwick {
namespace {

using engine::Vector2;

struct ScreenCase {
    int width, height;
    float xScale, yScale;
};

TEST(UtilitiesScreen, ScalesAreTheScreenOverTheReferenceResolution) {
    // The last case has another aspect ratio than the reference, so its two scales differ, about
    // 1.08 across and 1.32 down. That shows each axis is divided by its own reference side, 1080
    // or 1920.
    for (const ScreenCase& c : {ScreenCase{1080, 1920, 1, 1}, ScreenCase{540, 960, 0.5f, 0.5f},
                                ScreenCase{1170, 2532, 1170 / 1080.0f, 2532 / 1920.0f}}) {
        engine::Engine engine;
        engine.GetService<engine::Screen>().SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Utilities::XScale(), c.xScale) << c.width;
        EXPECT_FLOAT_EQ(Utilities::YScale(), c.yScale) << c.height;
    }
}

TEST(UtilitiesScreen, WorldSizeIsTheMainCameraViewAndZeroWithoutOne) {
    engine::Engine engine;
    engine.GetService<engine::Screen>().SetSize(540, 960);
    testsupport::LogCapture log;
    // Without a camera each helper returns 0 and logs its own warning, so a caller that divides by
    // these sizes has to expect zero.
    EXPECT_EQ(Utilities::WorldWidth(), 0);
    EXPECT_EQ(Utilities::WorldHeight(), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Utilities] WorldWidth: there is no main camera; using 0",
                                                      "[Utilities] WorldHeight: there is no main camera; using 0"}));

    auto& camera = engine.GetScene().CreateObject("camera").AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographic = true;
    // This is half the height of the view, so 8 gives a height of 16. The width follows from the
    // screen's aspect ratio: 16 * 540 / 960 = 9.
    camera.orthographicSize = 8;
    EXPECT_FLOAT_EQ(Utilities::WorldHeight(), 16);
    EXPECT_FLOAT_EQ(Utilities::WorldWidth(), 16 * 540.0f / 960.0f);
}

/// One frame of pointer input and what the helpers read from it.
struct PointerStep {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // input as their argument.
    void (*feed)(engine::Input&);
    // These are separate answers, not three states of which one holds. A held button gives false
    // for all three, and a released mouse button gives true for both up and none.
    bool down, up, none;
    Vector2 position;
};

TEST(UtilitiesPointer, ReadsButtonZeroOrTheFirstTouchAndOnlyTouchesGiveAPosition) {
    engine::Engine engine;
    engine.SetFixedDelta(0.02f);
    engine::Input& input = engine.GetService<engine::Input>();
    // The rows form one continuous story: button and touch state carries over from row to row, so
    // a row that is moved or removed changes what later rows should expect.
    const PointerStep steps[] = {
        {"mouse over the window", [](engine::Input& in) { in.InjectMouseMove({300, 400}); }, false, false, true, {}},
        {"mouse pressed", [](engine::Input& in) { in.InjectMouseButton(0, true); }, true, false, false, {}},
        {"mouse held", [](engine::Input&) {}, false, false, false, {}},
        {"mouse released", [](engine::Input& in) { in.InjectMouseButton(0, false); }, false, true, true, {}},
        {"other button", [](engine::Input& in) { in.InjectMouseButton(1, true); }, false, false, true, {}},
        {"touch begins",
         [](engine::Input& in) {
             // Lets go of the button pressed in the row before, so that the touch starts with no
             // button down.
             in.InjectMouseButton(1, false);
             in.InjectTouch(0, {100, 200}, engine::TouchPhase::Began);
         },
         true, false, false, {100, 200}},
        {"touch moves", [](engine::Input& in) { in.InjectTouch(0, {110, 220}, engine::TouchPhase::Moved); }, false, false,
         false, {110, 220}},
        {"touch ends", [](engine::Input& in) { in.InjectTouch(0, {120, 240}, engine::TouchPhase::Ended); }, false, true,
         false, {120, 240}},  // the ended touch is still listed in its last frame
        {"touch gone", [](engine::Input&) {}, false, false, true, {}},
    };
    for (const PointerStep& step : steps) {
        // Input is fed before the frame runs, and the helpers are read after it, while that
        // frame's press and release are still visible.
        step.feed(input);
        engine.RunFrame();
        EXPECT_EQ(Utilities::MouseDown(), step.down) << step.what;
        EXPECT_EQ(Utilities::MouseUp(), step.up) << step.what;
        EXPECT_EQ(Utilities::MouseNone(), step.none) << step.what;
        // Mouse rows expect a default Vector2 although the pointer was moved to (300, 400), so
        // code that needs the mouse's place cannot get it from this helper.
        EXPECT_EQ(Utilities::MousePosition(), step.position) << step.what;
    }
}

TEST(UtilitiesCanvas, FindsTheNearestCanvasAndTheCameraItIsDrawnThrough) {
    uitest::UiTestScene ui;
    engine::Scene& scene = ui.engine.GetScene();
    // The tree is canvas, panel, nested, label, with a second canvas on nested; loose stands
    // outside any canvas.
    engine::SceneObject& panel = ui.AddRect("panel", {}, {200, 200}).GetSceneObject();
    engine::SceneObject& nested = ui.AddRect("nested", {}, {100, 100}, &panel).GetSceneObject();
    auto& nestedCanvas = nested.AddComponent<engine::Canvas>();
    engine::SceneObject& label = ui.AddRect("label", {}, {50, 50}, &nested).GetSceneObject();
    engine::SceneObject& loose = scene.CreateObject("loose");

    // The search starts at the object itself, so an object that carries a canvas gets its own. For
    // label it stops at the nested canvas and does not go on to the outer one.
    EXPECT_EQ(Utilities::GetCanvas(*ui.canvasObject), ui.canvas);
    EXPECT_EQ(Utilities::GetCanvas(panel), ui.canvas);
    EXPECT_EQ(Utilities::GetCanvas(label), &nestedCanvas);
    EXPECT_EQ(Utilities::GetCanvas(loose), nullptr);
    // A null camera has two meanings, no canvas at all or a canvas drawn over the screen;
    // GetCanvas tells them apart.
    EXPECT_EQ(Utilities::GetCanvasCamera(loose), nullptr);
    EXPECT_EQ(Utilities::GetCanvasCamera(label), nullptr) << "drawn over the screen";

    auto& camera = scene.CreateObject("ui-camera").AddComponent<engine::Camera>();
    // Mode and camera are set one after the other, with a check in between, to show that the mode
    // alone does not yield a camera.
    ui.canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    EXPECT_EQ(Utilities::GetCanvasCamera(panel), nullptr) << "camera mode without a camera is drawn over the screen";
    // Only the outer canvas gets the camera. The nested one is left as it was, so the answer for
    // label has to come from the outer canvas.
    ui.canvas->worldCamera = engine::Handle<engine::Camera>(camera);
    EXPECT_EQ(Utilities::GetCanvasCamera(panel), &camera);
    EXPECT_EQ(Utilities::GetCanvasCamera(label), &camera) << "a nested canvas is drawn through its root's camera";
}

TEST(UtilitiesCanvas, SwitchToRectTransformGivesTheSamePointInCanvasUnitsAtAnyScreenScale) {
    // The heights work out to 1920 and 960, so both screens have the same shape and differ only in
    // scale.
    for (int width : {1080, 540}) {
        uitest::UiTestScene ui(width, width * 16 / 9);
        ui.engine.RunFrame();  // the canvas takes the screen's size and scale
        engine::RectTransform& marker = ui.AddRect("marker", {100, 200}, {40, 40});
        marker.SetPivot({0, 1});  // the pivot-derived offsets are zero whatever the pivot
        engine::RectTransform& container = ui.AddRect("container", {-300, 0}, {200, 200});
        container.SetPivot({0, 0});
        // The expected point is the distance between the two positions given above: 100 - (-300) =
        // 400 across and 200 - 0 = 200 up. It is the same for both widths, so the screen's scale
        // must not remain in the result.
        Vector2 local = Utilities::SwitchToRectTransform(marker, container);
        EXPECT_NEAR(local.x, 400, 1e-3) << width;
        EXPECT_NEAR(local.y, 200, 1e-3) << width;
    }
}

TEST(UtilitiesCanvas, SwitchToRectTransformIntoAnEdgeOnRectangleWarnsAndGivesItsPivot) {
    uitest::UiTestScene ui;
    engine::RectTransform& marker = ui.AddRect("marker", {100, 200}, {40, 40});
    engine::RectTransform& card = ui.AddRect("card", {}, {200, 200});
    // A quarter turn about the vertical axis leaves the card's plane in line with the view, so a
    // screen point has no single matching point on it. The result then falls back to (0, 0), the
    // pivot in local coordinates.
    card.SetLocalEulerAngles({0, 90, 0});
    testsupport::LogCapture log;
    EXPECT_EQ(Utilities::SwitchToRectTransform(marker, card), (Vector2{0, 0}));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"[Utilities] SwitchToRectTransform: card is turned edge-on to the screen; using its pivot"});
}

TEST(UtilitiesCanvas, SetAlphaKeepsTheTint) {
    uitest::UiTestScene ui;
    auto& image = ui.AddGraphic<engine::Image>("image", {}, {10, 10});
    // Three different channel values make a swapped or overwritten channel visible; only the alpha
    // may go from 1 to 0.25.
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    Utilities::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST(UtilitiesTexture, CreateTextureFillsEveryPixelWithPointFilteringAndIsApplied) {
    const engine::Color color{0.2f, 0.4f, 0.6f, 0.8f};
    // A throwaway texture supplies a version to measure from. The check allows one step for making
    // the next texture, so a version above before + 1 points to a further change after it was
    // made.
    std::uint64_t before = engine::Texture(1, 1).Version();
    // The sides differ, so exchanging width and height would fail the size checks.
    auto texture = Utilities::CreateTexture(3, 2, color);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetFilter(), engine::Texture::Filter::Point);
    EXPECT_GT(texture->Version(), before + 1) << "applied after the pixels were written";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            engine::Color pixel = texture->GetPixel(x, y);
            // Half of 1/255 is the largest error that rounding to an 8-bit channel can cause, so a
            // colour that has been stored and read back still passes.
            EXPECT_NEAR(pixel.r, color.r, 0.5f / 255) << x << "," << y;
            EXPECT_NEAR(pixel.g, color.g, 0.5f / 255);
            EXPECT_NEAR(pixel.b, color.b, 0.5f / 255);
            EXPECT_NEAR(pixel.a, color.a, 0.5f / 255);
        }
}

struct BadSize {
    int width, height;
};

TEST(UtilitiesTexture, CreateTextureRefusesSizesOutOfRange) {
    // Each case pairs one bad side with a valid one, so both sides have to be checked on their
    // own: zero width, negative height, and a width one above the limit.
    for (const BadSize& size : {BadSize{0, 4}, BadSize{4, -1}, BadSize{Utilities::kMaxTextureSide + 1, 1}}) {
        // A new capture for each size, so the comparison also proves that a refusal logs exactly
        // one line.
        testsupport::LogCapture log;
        EXPECT_EQ(Utilities::CreateTexture(size.width, size.height, {}), nullptr);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Utilities] CreateTexture: a texture of " + std::to_string(size.width) +
                                                        " x " + std::to_string(size.height) +
                                                        " pixels cannot be made (each side 1 to 16384)"});
    }
}

TEST(UtilitiesBridge, CallsAreLoggedAndDroppedOnDesktopAndTypedCallsGiveTheDefault) {
    engine::Engine engine;
    // The dropped calls are looked for at Info level, and the text shows how arguments are
    // written: strings in quotes, numbers and booleans bare.
    testsupport::LogCapture log(engine::LogLevel::Info);
    Utilities::CallExternalAndroid("showToast", {std::string("hi"), 3});
    // A dropped call returns 0 here and an empty string below, so the caller cannot tell it from a
    // real answer with that value.
    EXPECT_EQ(Utilities::CallExternalAndroid<int>("getVersion", {}), 0);
    EXPECT_EQ(Utilities::CallExternalAndroid<std::string>("getLocale", {true}), "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call showToast(\"hi\", 3)",
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call getVersion()",
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call getLocale(true)"}));
}

}  // namespace
}  // namespace Tarnwick
