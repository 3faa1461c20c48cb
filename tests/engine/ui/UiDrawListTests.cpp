/*
 * Builds small UI scenes, asks Draw() for the finished draw list and checks its batches and
 * vertices. Several tests flatten the list with AllVertices, which keeps batch order, so for plain
 * images of six vertices each the index shows the drawing order: vertex 6 is the first of the
 * second image. BoundsOf turns vertices into a screen rectangle. Positions are screen pixels with
 * y going up, and scenes built without a size have their centre at (540, 960).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// Starts inside out, so the first vertex replaces both corners; an empty vertex list leaves min at
// 1e9 and max at -1e9.
struct Bounds2 {
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

Bounds2 BoundsOf(const std::vector<UiVertex>& vertices) {
    Bounds2 b;
    for (const UiVertex& v : vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
    }
    return b;
}

std::vector<UiVertex> AllVertices(const UiDrawList& list) {
    std::vector<UiVertex> all;
    for (const UiBatch& batch : list.batches) all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
    return all;
}

TEST(UiDrawList, AnImageIsDrawnAsTwoTrianglesOverItsScreenRectangle) {
    UiTestScene ui(540, 960);
    // On this half-size screen the canvas scale is 0.5. The centre goes to 270 + 100 * 0.5 = 320
    // and 480 + 200 * 0.5 = 580, and the half size is 50 by 25, which gives x 270 to 370 and y 555
    // to 605.
    auto& image = ui.AddGraphic<Image>("image", {100, 200}, {200, 100});
    image.SetColor({1, 0, 0, 1});
    UiDrawList list = ui.Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, nullptr);
    ASSERT_EQ(list.batches[0].vertices.size(), 6u);
    Bounds2 b = BoundsOf(list.batches[0].vertices);
    EXPECT_FLOAT_EQ(b.min.x, 270);
    EXPECT_FLOAT_EQ(b.min.y, 555);
    EXPECT_FLOAT_EQ(b.max.x, 370);
    EXPECT_FLOAT_EQ(b.max.y, 605);
    EXPECT_EQ(list.batches[0].vertices[0].color, Color(1, 0, 0, 1));
}

TEST(UiDrawList, GroupAlphasMultiplyDownTheHierarchy) {
    UiTestScene ui;
    auto& parent = ui.AddGraphic<Image>("parent", {}, {400, 400});
    parent.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& child = ui.AddGraphic<Image>("child", {}, {100, 100}, &parent.GetSceneObject());
    child.GetSceneObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    child.SetColor({0, 1, 0, 1});

    std::vector<UiVertex> vertices = AllVertices(ui.Draw());
    ASSERT_EQ(vertices.size(), 12u);
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(vertices[i].color.a, 0.5f) << "parent vertex " << i;
    for (size_t i = 6; i < 12; ++i) EXPECT_FLOAT_EQ(vertices[i].color.a, 0.25f) << "child vertex " << i;

    parent.GetSceneObject().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(AllVertices(ui.Draw()).empty()) << "a fully transparent group draws nothing";
}

TEST(UiDrawList, LaterSiblingsDrawOnTopAndInactiveOrDisabledGraphicsNotAtAll) {
    UiTestScene ui;
    auto& back = ui.AddGraphic<Image>("back", {}, {400, 400});
    back.SetColor({1, 0, 0, 1});
    auto& inner = ui.AddGraphic<Image>("inner", {}, {100, 100}, &back.GetSceneObject());
    inner.SetColor({0, 1, 0, 1});
    auto& front = ui.AddGraphic<Image>("front", {}, {200, 200});
    front.SetColor({0, 0, 1, 1});
    auto& hidden = ui.AddGraphic<Image>("hidden", {}, {200, 200});
    hidden.GetSceneObject().SetActive(false);
    auto& disabled = ui.AddGraphic<Image>("disabled", {}, {200, 200});
    disabled.SetEnabled(false);

    // Only back, inner and front count, 3 * 6 = 18. A child is drawn straight after its parent and
    // before the parent's next sibling, so the colours run red, green, blue.
    std::vector<UiVertex> vertices = AllVertices(ui.Draw());
    ASSERT_EQ(vertices.size(), 18u);
    EXPECT_EQ(vertices[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(vertices[6].color, Color(0, 1, 0, 1));
    EXPECT_EQ(vertices[12].color, Color(0, 0, 1, 1));

    front.GetSceneObject().SetSiblingIndex(0);
    vertices = AllVertices(ui.Draw());
    EXPECT_EQ(vertices[0].color, Color(0, 0, 1, 1)) << "moved to the back";
}

TEST(UiDrawList, CanvasesDrawInSortingOrder) {
    UiTestScene ui;
    SceneObject& overlayObject = ui.engine.GetScene().CreateObject("overlay");
    auto& overlay = overlayObject.AddComponent<Canvas>();
    overlay.sortingOrder = -1;
    // Top is created before below and goes to the scene's default canvas, so only the overlay's
    // order of -1 can put blue first.
    auto& top = ui.AddGraphic<Image>("top", {}, {100, 100});
    top.SetColor({1, 0, 0, 1});
    auto& below = ui.AddGraphic<Image>("below", {}, {100, 100}, &overlayObject);
    below.SetColor({0, 0, 1, 1});
    std::vector<UiVertex> vertices = AllVertices(ui.Draw());
    ASSERT_EQ(vertices.size(), 12u);
    EXPECT_EQ(vertices[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(vertices[6].color, Color(1, 0, 0, 1));
}

TEST(UiDrawList, RoundedCornersStayInsideTheRectangleAndCutTheCorners) {
    UiTestScene ui;
    auto& image = ui.AddGraphic<Image>("panel", {}, {200, 100});
    image.SetCornerRadius(20);
    // Four segments give five points per corner, 20 in all, and a closed fan over them has 20
    // triangles or 60 vertices.
    image.SetCornerSegments(4);
    std::vector<UiVertex> vertices = AllVertices(ui.Draw());
    EXPECT_EQ(vertices.size(), 3u * 4 * 5);  // a fan over 4 corners of 5 outline points each
    Bounds2 b = BoundsOf(vertices);
    EXPECT_FLOAT_EQ(b.min.x, 440);
    EXPECT_FLOAT_EQ(b.max.x, 640);
    EXPECT_FLOAT_EQ(b.min.y, 910);
    EXPECT_FLOAT_EQ(b.max.y, 1010);
    for (const UiVertex& v : vertices) EXPECT_FALSE(v.position.x < 441 && v.position.y < 911) << "bottom-left corner is cut";

    image.SetCornerRadius(500);  // more than half the height: a pill
    // A radius of 500 against a half height of 50 has to be limited, or the corner arcs would run
    // outside the 100-unit height.
    b = BoundsOf(AllVertices(ui.Draw()));
    EXPECT_FLOAT_EQ(b.max.y - b.min.y, 100);
}

TEST(UiDrawList, TexturedGraphicsGetTheirOwnBatchesAndPlainOnesShareOne) {
    UiTestScene ui;
    ui.AddGraphic<Image>("a", {}, {10, 10});
    ui.AddGraphic<Image>("b", {}, {10, 10});
    auto& textured = ui.AddGraphic<Image>("c", {}, {10, 10});
    textured.texture = std::make_shared<Texture>(2, 2);
    // Although d is as plain as a and b, it can't join their batch: c lies between them in drawing
    // order, and merging would draw d before c.
    ui.AddGraphic<Image>("d", {}, {10, 10});
    UiDrawList list = ui.Draw();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].vertices.size(), 12u);
    EXPECT_EQ(list.batches[1].texture, textured.texture.get());
    EXPECT_EQ(list.batches[2].texture, nullptr);
}

TEST(UiDrawList, ARectMaskClipsWhatIsBelowIt) {
    UiTestScene ui;
    auto& viewport = ui.AddRect("viewport", {0, 0}, {200, 100});
    viewport.GetSceneObject().AddComponent<RectMask>();
    ui.AddGraphic<Image>("row", {0, 0}, {200, 400}, &viewport.GetSceneObject());
    ui.AddGraphic<Image>("outside", {0, 0}, {50, 50});
    UiDrawList list = ui.Draw();
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_TRUE(list.batches[0].clip);
    // The clip rectangle is left, bottom, width and height in pixels: 540 - 100, 960 - 50, 200 and
    // 100. It follows the viewport, not the 400-unit row.
    EXPECT_FLOAT_EQ(list.batches[0].clipRect[0], 440);
    EXPECT_FLOAT_EQ(list.batches[0].clipRect[1], 910);
    EXPECT_FLOAT_EQ(list.batches[0].clipRect[2], 200);
    EXPECT_FLOAT_EQ(list.batches[0].clipRect[3], 100);
    EXPECT_FALSE(list.batches[1].clip);
}

// A graphic with a mesh of its own: one triangle over its rectangle.
class TriangleGraphic : public ComponentOf<TriangleGraphic, Graphic> {
public:
    int builds = 0;

protected:
    // Counts its calls, which is how the test sees whether a Draw() reused the stored mesh. The
    // three corners touch all four sides of the rectangle, so BoundsOf still reports its full
    // width and height.
    void PopulateMesh(UiMesh& mesh) override {
        ++builds;
        UiRect r = GetRectTransform().Rect();
        mesh.AddTriangle(mesh.AddVertex({r.XMin(), r.YMin()}, GetColor()), mesh.AddVertex({r.XMax(), r.YMin()}, GetColor()),
                         mesh.AddVertex({r.XMin(), r.YMax()}, GetColor()));
    }
};

TEST(UiDrawList, ACustomMeshIsBuiltOnceAndRebuiltWhenMarkedOrResized) {
    UiTestScene ui;
    auto& triangle = ui.AddGraphic<TriangleGraphic>("line", {}, {100, 100});
    EXPECT_EQ(AllVertices(ui.Draw()).size(), 3u);
    ui.Draw();
    EXPECT_EQ(triangle.builds, 1);
    triangle.SetVerticesDirty();
    ui.Draw();
    EXPECT_EQ(triangle.builds, 2);
    // A resize needs no explicit mark: the new size alone must cause the third build, and the
    // bounds show that it used the 50-unit rectangle.
    triangle.GetRectTransform().SetSizeDelta({50, 50});
    Bounds2 b = BoundsOf(AllVertices(ui.Draw()));
    EXPECT_EQ(triangle.builds, 3);
    EXPECT_FLOAT_EQ(b.max.x - b.min.x, 50);
}

}  // namespace
