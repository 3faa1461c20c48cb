/*
 * Checks how a rectangle is placed from its anchors, pivot, anchored position and size delta, and
 * how a canvas relates its own units to screen pixels. The fixture tests work inside a 400 x 200
 * parent centred on the world origin, so local and world figures of its direct children agree. The
 * canvas tests build a UiTestScene of a given pixel size and compare it with fixed tables. Both
 * screen conversion tests run one shared helper, without and then with a camera, so the two canvas
 * modes must give the same answers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// A failure is reported at the lines of this helper and not at the caller's, so the text in what
// is needed to tell the checks of one test apart.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    // The expected positions below count from the middle of this parent, whose edges lie at x =
    // -200 and 200 and at y = -100 and 100.
    RectTransformTest() {
        parent = &engine.GetScene().CreateObject("parent").ReplaceTransform<RectTransform>();
        parent->SetSizeDelta({400, 200});
    }
    // ReplaceTransform swaps the plain transform for a RectTransform with default values, and
    // several tests lean on those: centred anchors and pivot, and a size of 100 x 100.
    RectTransform& AddChild(const std::string& name = "child") {
        return engine.GetScene().CreateObject(name, &parent->GetSceneObject()).ReplaceTransform<RectTransform>();
    }
    Engine engine;
    RectTransform* parent = nullptr;
};

// The pivot lands on the anchor point plus the anchored position: for top-left that is (-200, 100)
// + (10, -20) = (-190, 80). Offset min is the anchored position minus pivot times size delta, (10,
// -20 - 50) = (10, -70), and offset max adds the size delta to it, giving (110, -20).
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect rect;                   // expected, local to the pivot
    Vector2 localPosition;         // expected, in the 400 x 200 parent centred on its pivot
    Vector2 offsetMin, offsetMax;  // expected
};

// Where the anchors lie apart, the size delta is added to the span between them, so stretch is 400
// - 20 = 380 wide. Bottom-strip mixes both kinds: 400 - 40 = 360 wide, but plainly 60 high because
// its vertical anchors coincide.
const AnchorCase kAnchorCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-190, -95, 380, 190}, {0, 0}, {10, 5}, {-10, -5}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {-190, 80}, {10, -70}, {110, -20}},
    {"bottom-strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 60}, {-180, 0, 360, 60}, {0, -70}, {20, 30}, {-20, 90}},
    {"right-middle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {50, 50}, {-50, -25, 50, 50}, {195, 0}, {-55, -25}, {-5, 25}},
};

TEST_F(RectTransformTest, AnchorsAndPivotsGiveTheExpectedRectangleAndOffsets) {
    for (const AnchorCase& c : kAnchorCases) {
        SCOPED_TRACE(c.name);
        RectTransform& child = AddChild(c.name);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        // The rectangle is measured from the pivot, so its minimum is minus pivot times size:
        // pivot (0, 1) on 100 x 50 starts at (0, -50).
        UiRect r = child.Rect();
        EXPECT_NEAR(r.XMin(), c.rect.x, 1e-3f);
        EXPECT_NEAR(r.YMin(), c.rect.y, 1e-3f);
        EXPECT_NEAR(child.Width(), c.rect.width, 1e-3f);
        EXPECT_NEAR(child.Height(), c.rect.height, 1e-3f);
        Vector3 local = child.LocalPosition();
        ExpectNear({local.x, local.y}, c.localPosition, "local position");
        ExpectNear(child.OffsetMin(), c.offsetMin, "offset min");
        ExpectNear(child.OffsetMax(), c.offsetMax, "offset max");
    }
}

// The offsets take 10 + 30 off the parent's width and 20 + 40 off its height, leaving 360 x 140.
// The size delta becomes max minus min, (-40, -60), and the anchored position is min plus half of
// that, (-10, -10).
TEST_F(RectTransformTest, SettingOffsetsMovesTheEdgesOnly) {
    RectTransform& child = AddChild();
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(child.Width(), 360);
    EXPECT_FLOAT_EQ(child.Height(), 140);
    ExpectNear(child.SizeDelta(), {-40, -60}, "size delta");
    ExpectNear(child.AnchoredPosition(), {-10, -10}, "anchored position");
    // Setting the maximum alters size delta and anchored position together, and the two changes
    // must cancel out at the minimum edge.
    ExpectNear(child.OffsetMin(), {10, 20}, "offset min kept");
}

// Nothing is called on the children after the resize. The corner's anchor moves to (-400, 200),
// which puts it at (-390, 180). The grandchild hangs on the corner of the stretched child, half of
// 780 x 390, so the change has to pass through two levels.
TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    RectTransform& stretched = AddChild("stretched");
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-20, -10});
    RectTransform& corner = AddChild("corner");
    corner.SetAnchors({0, 1}, {0, 1});
    corner.SetPivot({0, 1});
    corner.SetAnchoredPosition({10, -20});
    RectTransform& grandchild = engine.GetScene().CreateObject("grandchild", &stretched.GetSceneObject()).ReplaceTransform<RectTransform>();
    grandchild.SetAnchors({1, 1}, {1, 1});

    parent->SetSizeDelta({800, 400});

    EXPECT_FLOAT_EQ(stretched.Width(), 780);
    EXPECT_FLOAT_EQ(stretched.Height(), 390);
    ExpectNear({corner.LocalPosition().x, corner.LocalPosition().y}, {-390, 180}, "corner stays at the top-left");
    ExpectNear({grandchild.LocalPosition().x, grandchild.LocalPosition().y}, {390, 195}, "grandchild at its parent's corner");
    // Corners run clockwise from the bottom-left: 0 bottom-left, 1 top-left, 2 top-right, 3
    // bottom-right.
    Vector3 corners[4];
    corner.GetWorldCorners(corners);
    ExpectNear({corners[1].x, corners[1].y}, {-390, 180}, "top-left world corner");
    ExpectNear({corners[3].x, corners[3].y}, {-290, 80}, "bottom-right world corner");
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheWorldPlacement) {
    RectTransform& other = engine.GetScene().CreateObject("other").ReplaceTransform<RectTransform>();
    other.SetSizeDelta({100, 100});
    other.SetAnchoredPosition({1000, 0});
    RectTransform& child = AddChild();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetAnchoredPosition({10, -10});

    // With false the anchored position wins and the place is worked out anew: the top-left of the
    // 100 x 100 object is (-50, 50), and adding (10, -10) gives (-40, 40).
    child.GetSceneObject().SetParent(&other.GetSceneObject(), false);
    ExpectNear(child.AnchoredPosition(), {10, -10}, "anchored kept");
    ExpectNear({child.LocalPosition().x, child.LocalPosition().y}, {-40, 40}, "re-anchored to the new parent");

    Vector3 world = child.Position();
    // With true the world position wins and the anchored position is solved from it. The anchor
    // lies at (-200, 100), and subtracting that gives the + 200 and - 100 expected below.
    child.GetSceneObject().SetParent(&parent->GetSceneObject(), true);
    EXPECT_NEAR(child.Position().x, world.x, 1e-3f);
    EXPECT_NEAR(child.Position().y, world.y, 1e-3f);
    ExpectNear(child.AnchoredPosition(), {world.x + 200, world.y - 100}, "anchored from the kept world position");
}

TEST_F(RectTransformTest, SwappingATransformKeepsThePlacementAndCopiesKeepTheirAnchors) {
    SceneObject& plain = engine.GetScene().CreateObject("plain", &parent->GetSceneObject());
    plain.GetTransform().SetLocalPosition({30, 40, 5});
    auto& rect = plain.ReplaceTransform<RectTransform>();
    ExpectNear({rect.LocalPosition().x, rect.LocalPosition().y}, {30, 40}, "swap keeps the place");
    EXPECT_FLOAT_EQ(rect.LocalPosition().z, 5);
    ExpectNear(rect.AnchoredPosition(), {30, 40}, "taken from the place");
    // New anchors do not hold the object in place: the same (30, 40) now counts from the
    // bottom-left corner (-200, -100), hence (-170, -60).
    rect.SetAnchors({0, 0}, {0, 0});
    ExpectNear({rect.LocalPosition().x, rect.LocalPosition().y}, {-170, -60}, "new anchors, same anchored position");

    RectTransform& other = engine.GetScene().CreateObject("other").ReplaceTransform<RectTransform>();
    other.SetSizeDelta({100, 60});
    SceneObject& copy = engine.GetScene().Instantiate(plain, &other.GetSceneObject());
    // The copy must have a RectTransform as well; the assertion ends the test before a null
    // pointer could be used.
    auto* copied = dynamic_cast<RectTransform*>(&copy.GetTransform());
    ASSERT_NE(copied, nullptr);
    ExpectNear(copied->AnchoredPosition(), rect.AnchoredPosition(), "copy keeps anchored position");
    ExpectNear({copied->LocalPosition().x, copied->LocalPosition().y},
               Vector2{-50, -30} + rect.AnchoredPosition(), "copy anchored to its new parent's corner");
}

// Pixel distances from the pivot are divided by the scale 0.5: (369, 604) is (49, 24) pixels away,
// so (98, 48) units, just within the half size of 100 x 50. Pixel 371 gives 102 and falls outside.
struct ScreenCase {
    Vector2 screen;  // pixels
    Vector2 local;   // expected, canvas units relative to the element's pivot
    bool inside;
};

// A 200 x 100 element at (100, 200) from the centre of a 540 x 960 screen (canvas scale 0.5):
// its pivot is at pixel (320, 580) and it covers 100 x 50 pixels.
const ScreenCase kScreenCases[] = {
    {{320, 580}, {0, 0}, true},
    {{369, 604}, {98, 48}, true},
    {{271, 556}, {-98, -48}, true},
    {{371, 580}, {102, 0}, false},
    {{270, 480}, {-100, -200}, false},
};

// Takes each case from pixel to local point and back again, so an error in one direction cannot
// hide behind the other. The camera is null for an overlay canvas.
void CheckScreenConversions(UiTestScene& ui, const Camera* camera) {
    RectTransform& element = ui.AddRect("element", {100, 200}, {200, 100});
    for (const ScreenCase& c : kScreenCases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "," << c.screen.y);
        Vector2 local;
        ASSERT_TRUE(element.ScreenPointToLocalPoint(c.screen, camera, local));
        ExpectNear(local, c.local, "local point");
        EXPECT_EQ(element.ContainsScreenPoint(c.screen, camera), c.inside);
        ExpectNear(element.LocalPointToScreenPoint(c.local, camera), c.screen, "back to the screen");
    }
}

TEST(CanvasScreenConversion, OverlayCanvasMapsPixelsToLocalPointsWithoutACamera) {
    UiTestScene ui(540, 960);
    CheckScreenConversions(ui, nullptr);
}

TEST(CanvasScreenConversion, CameraCanvasFillsTheViewAndConvertsThroughTheCamera) {
    UiTestScene ui(540, 960);
    SceneObject& cameraObject = ui.engine.GetScene().CreateObject("camera");
    // The camera stands off the origin on purpose of the comparison: the same pixels must give the
    // same local points wherever it is.
    cameraObject.GetTransform().SetPosition({3, -2, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    ui.canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    ui.canvas->planeDistance = 4;
    ui.canvas->worldCamera = &camera;
    ui.canvas->Refresh();

    EXPECT_EQ(ui.canvas->RenderCamera(), &camera);
    Vector3 corners[4];
    ui.canvas->GetRectTransform().GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].z, -6, 1e-4f);  // on the plane 4 units in front of the camera
    // The orthographic size is half the view height, so 5 makes the canvas 10 world units high.
    EXPECT_NEAR(corners[2].y - corners[0].y, 10, 1e-3f);  // the camera's full view height
    CheckScreenConversions(ui, &camera);
}

// The reference layout is 1080 x 1920. On 1170 x 2532 the width ratio is 1.083333 and the height
// ratio 1.318750; a match of 0 takes the first and 1 the second. A match of 0.5 gives 1.195260,
// the square root of their product and not their mean, 1.201042.
struct ScaleCase {
    int width, height;
    Canvas::ScaleMode mode;
    float match;
    float scale;
};

constexpr Canvas::ScaleMode kMatch = Canvas::ScaleMode::MatchWidthOrHeight;
constexpr Canvas::ScaleMode kExpand = Canvas::ScaleMode::Expand;
const ScaleCase kScaleCases[] = {
    {1080, 1920, kMatch, 0, 1},           {1080, 1920, kMatch, 1, 1},           {540, 960, kMatch, 0, 0.5f},
    {540, 960, kMatch, 0.5f, 0.5f},       {1170, 2532, kMatch, 0, 1.083333f},   {1170, 2532, kMatch, 1, 1.318750f},
    {1170, 2532, kMatch, 0.5f, 1.195260f},
    // Expand: a tall phone scales by its width, a square or landscape screen by its height, so
    // the whole 1080 x 1920 layout stays on screen.
    {1170, 2532, kExpand, 0, 1.083333f},  {1080, 1080, kExpand, 0, 0.5625f},    {1920, 1080, kExpand, 0, 0.5625f},
    {540, 960, kExpand, 1, 0.5f},
};

TEST(CanvasScale, ReferenceResolutionIsMatchedBetweenWidthAndHeightOrFitsWhole) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode) << " match " << c.match);
        UiTestScene ui(c.width, c.height);
        ui.canvas->scaleMode = c.mode;
        ui.canvas->matchWidthOrHeight = c.match;
        ui.canvas->Refresh();
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-5f);
        RectTransform& rect = ui.canvas->GetRectTransform();
        // The canvas is as many units wide as fill the screen after scaling: 1170 pixels at
        // 1.318750 are about 887 units.
        EXPECT_NEAR(rect.Width() * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(rect.Height() * c.scale, static_cast<float>(c.height), 1e-2f);
        Vector3 corners[4];
        rect.GetWorldCorners(corners);  // over the screen, world units are pixels
        EXPECT_NEAR(corners[0].x, 0, 1e-2f);
        EXPECT_NEAR(corners[0].y, 0, 1e-2f);
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);
    }
}

TEST(CanvasScale, TheCanvasFollowsAScreenResizeAndStretchedChildrenWithIt) {
    UiTestScene ui(1080, 1920);
    // With no size delta, the panel takes the canvas size exactly once its anchors are stretched.
    RectTransform& panel = ui.AddRect("panel", {}, {});
    panel.SetAnchors({0, 0}, {1, 1});
    ui.engine.GetService<Screen>().SetSize(540, 1200);
    // One frame is enough for the canvas to pick up the new size, with no Refresh. The scale is
    // the width ratio 540 / 1080 = 0.5 and not the height ratio 0.625, so the 1200 pixels become
    // 2400 units.
    ui.engine.RunFrame();
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(panel.Width(), 1080);
    EXPECT_FLOAT_EQ(panel.Height(), 2400);
}

}  // namespace
