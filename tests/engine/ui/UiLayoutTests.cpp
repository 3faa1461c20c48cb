/*
 * Checks where the vertical layout group puts its children and how a scroll view moves a long
 * column of them. Both fixtures build their scene in the constructor; the tests then change
 * something, run a layout call or a frame, and compare positions. A laid-out child's y goes
 * negative downwards from the container's top, while the scroll content's own y grows from 0 at
 * the top to 600 at the bottom. The parameterized suite reuses the layout fixture to ask which
 * changes make a group lay out again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

void ExpectAnchored(const RectTransform& rect, Vector2 expected) {
    EXPECT_NEAR(rect.AnchoredPosition().x, expected.x, 1e-3f) << rect.GetSceneObject().Name();
    EXPECT_NEAR(rect.AnchoredPosition().y, expected.y, 1e-3f) << rect.GetSceneObject().Name();
}

class VerticalLayoutTest : public ::testing::Test {
protected:
    // A width of 400 less paddings of 20 and 30 leaves 350 for the children, whose centre is then
    // 20 + 350 / 2 = 195 from the left edge.
    VerticalLayoutTest() {
        container = &ui.AddRect("container", {}, {400, 300});
        group = &container->GetSceneObject().AddComponent<VerticalLayoutGroup>();
        group->paddingLeft = 20;
        group->paddingRight = 30;
        group->paddingTop = 10;
        group->spacing = 5;
    }
    RectTransform& AddChild(const char* name, float height) {
        return ui.AddRect(name, {77, 77}, {100, height}, &container->GetSceneObject());
    }
    UiTestScene ui;
    RectTransform* container = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(VerticalLayoutTest, StacksActiveChildrenFromTheTopAtTheirCentres) {
    RectTransform& first = AddChild("first", 100);
    RectTransform& skipped = AddChild("skipped", 50);
    skipped.GetSceneObject().SetActive(false);
    RectTransform& second = AddChild("second", 60);

    // The inactive child takes neither height nor spacing. First is centred 10 + 50 = 60 below the
    // top, second 10 + 100 + 5 + 30 = 145, and the content height is 10 + 100 + 5 + 60 = 175.
    VerticalLayoutGroup::RebuildNow(container->GetSceneObject());
    ExpectAnchored(first, {195, -60});
    ExpectAnchored(second, {195, -145});
    EXPECT_FLOAT_EQ(first.Width(), 350);
    EXPECT_FLOAT_EQ(second.Height(), 60);
    EXPECT_EQ(first.AnchorMin(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(group->ContentHeight(), 175);
    EXPECT_FLOAT_EQ(container->Height(), 300) << "the group's own height is kept unless asked";

    group->fitHeightToChildren = true;
    skipped.GetSceneObject().SetActive(true);
    ui.engine.RunFrame();  // every frame lays out the canvas
    EXPECT_FLOAT_EQ(container->Height(), 230);
    ExpectAnchored(skipped, {195, -140});
    ExpectAnchored(second, {195, -200});
}

TEST_F(VerticalLayoutTest, ChildrenKeepTheirWidthWhenItIsNotControlled) {
    group->controlChildWidth = false;
    group->childAlignment = VerticalLayoutGroup::ChildAlignment::Center;
    RectTransform& child = AddChild("child", 40);
    group->LayOutNow();
    EXPECT_FLOAT_EQ(child.Width(), 100);
    ExpectAnchored(child, {195, -30});
    // Right alignment puts the child's right edge at 400 - 30 = 370, so its centre is at 370 - 50
    // = 320.
    group->childAlignment = VerticalLayoutGroup::ChildAlignment::Right;
    group->LayOutNow();
    ExpectAnchored(child, {320, -30});
}

TEST_F(VerticalLayoutTest, NestedGroupsHandTheirFittedHeightsUp) {
    group->fitHeightToChildren = true;
    // Inner starts with height 0 and gets 40 + 40 = 80 from its own children. The outer group has
    // to know that height before it places the next child, while inner's width comes from outside;
    // one RebuildNow on the container must settle both directions.
    RectTransform& inner = AddChild("inner", 0);
    auto& innerGroup = inner.GetSceneObject().AddComponent<VerticalLayoutGroup>();
    innerGroup.fitHeightToChildren = true;
    ui.AddRect("a", {}, {10, 40}, &inner.GetSceneObject());
    ui.AddRect("b", {}, {10, 40}, &inner.GetSceneObject());
    RectTransform& after = AddChild("after", 20);

    VerticalLayoutGroup::RebuildNow(container->GetSceneObject());
    EXPECT_FLOAT_EQ(inner.Height(), 80);
    EXPECT_FLOAT_EQ(inner.Width(), 350) << "width handed down";
    ExpectAnchored(after, {195, -(10 + 80 + 5 + 10)});
    EXPECT_FLOAT_EQ(container->Height(), 10 + 80 + 5 + 20);
}

// What a frame's layout pass does after one change to a laid-out group of three children with
// a grandchild: lay out again exactly when the change moves or sizes the children.
struct LayoutChange {
    const char* name;
    // The children are passed by reference so that a change which destroys one can also drop its
    // pointer; the test reads through each remaining pointer afterwards.
    std::function<void(UiTestScene&, RectTransform& container, VerticalLayoutGroup&, std::vector<RectTransform*>& children,
                       RectTransform& grandchild)>
        change;
    bool laysOutAgain;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print a parameter by name
// instead of as raw bytes.
void PrintTo(const LayoutChange& c, std::ostream* out) { *out << c.name; }

class VerticalLayoutDirty : public VerticalLayoutTest, public ::testing::WithParamInterface<LayoutChange> {};

TEST_P(VerticalLayoutDirty, LaysOutAgainOnlyWhenTheChildrenWouldMove) {
    std::vector<RectTransform*> children{&AddChild("a", 100), &AddChild("b", 60), &AddChild("c", 40)};
    RectTransform& grandchild = ui.AddRect("view", {}, {10, 10}, &children[0]->GetSceneObject());
    ui.engine.RunFrame();
    ASSERT_FALSE(group->NeedsLayout());

    GetParam().change(ui, *container, *group, children, grandchild);
    EXPECT_EQ(group->NeedsLayout(), GetParam().laysOutAgain);
    ui.engine.RunFrame();
    EXPECT_FALSE(group->NeedsLayout()) << "the frame's layout pass brought the group up to date";
    // What the frame left must be what a full layout makes.
    std::vector<Vector2> positions, sizes;
    for (RectTransform* child : children) positions.push_back(child->AnchoredPosition()), sizes.push_back(child->SizeDelta());
    // A forced layout must reproduce the frame's result exactly. This catches a change that
    // wrongly reports no need of layout, because the forced pass would then move or resize a
    // child.
    group->LayOutNow();
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->AnchoredPosition(), positions[i]) << children[i]->GetSceneObject().Name();
        EXPECT_EQ(children[i]->SizeDelta(), sizes[i]) << children[i]->GetSceneObject().Name();
    }
}

// The true cases alter what the layout reads or writes: child size, order, number and position,
// the group's width and its settings. The false cases leave the stacking as it was: the group's
// own position, a child's scale and rotation, grandchildren, and objects elsewhere on the canvas.
// The last lambda names each test after its case, and GoogleTest needs those names unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalLayoutDirty,
    testing::Values(
        LayoutChange{"AChildGrows", [](auto&, auto&, auto&, auto& c, auto&) { c[0]->SetSizeDelta({100, 130}); }, true},
        LayoutChange{"AChildIsSwitchedOff", [](auto&, auto&, auto&, auto& c, auto&) { c[1]->GetSceneObject().SetActive(false); }, true},
        LayoutChange{"AChildIsAdded", [](auto& ui, auto& box, auto&, auto&, auto&) { ui.AddRect("d", {}, {100, 20}, &box.GetSceneObject()); }, true},
        LayoutChange{"AChildIsDestroyed", [](auto& ui, auto&, auto&, auto& c, auto&) { ui.engine.GetScene().Destroy(c[0]->GetSceneObject()); c.erase(c.begin()); }, true},
        LayoutChange{"AChildMovesToTheFront", [](auto&, auto&, auto&, auto& c, auto&) { c[2]->GetSceneObject().SetSiblingIndex(0); }, true},
        LayoutChange{"AChildIsMovedByHand", [](auto&, auto&, auto&, auto& c, auto&) { c[1]->SetAnchoredPosition({0, 0}); }, true},
        LayoutChange{"TheGroupWidens", [](auto&, auto& box, auto&, auto&, auto&) { box.SetSizeDelta({500, 300}); }, true},
        LayoutChange{"ASettingChanges", [](auto&, auto&, auto& g, auto&, auto&) { g.spacing = 20; }, true},
        LayoutChange{"NothingChanges", [](auto&, auto&, auto&, auto&, auto&) {}, false},
        LayoutChange{"TheGroupScrolls", [](auto&, auto& box, auto&, auto&, auto&) { box.SetAnchoredPosition({0, 40}); }, false},
        LayoutChange{"AChildTurnsAndScales", [](auto&, auto&, auto&, auto& c, auto&) { c[0]->SetLocalScale({2, 2, 1}); c[0]->SetLocalEulerAngles({0, 0, 30}); }, false},
        LayoutChange{"AGrandchildGrowsAndMoves", [](auto&, auto&, auto&, auto&, auto& g) { g.SetSizeDelta({300, 300}); g.SetAnchoredPosition({5, 5}); }, false},
        LayoutChange{"AGrandchildIsAdded", [](auto& ui, auto&, auto&, auto& c, auto&) { ui.AddRect("view", {}, {10, 10}, &c[1]->GetSceneObject()); }, false},
        LayoutChange{"SomethingElseOnTheCanvasChanges", [](auto& ui, auto&, auto&, auto&, auto&) { ui.AddRect("elsewhere", {}, {10, 10}).SetSizeDelta({20, 20}); }, false}),
    [](const testing::TestParamInfo<LayoutChange>& param) { return std::string(param.param.name); });

// A 400 x 400 scroll view in the screen centre over ten 100-unit rows (canvas scale 1).
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        auto& background = ui.AddGraphic<Image>("scroll-view", {}, {400, 400});
        view = &background.GetRectTransform();
        view->GetSceneObject().AddComponent<RectMask>();
        scroll = &view->GetSceneObject().AddComponent<ScrollRect>();
        content = &ui.AddRect("content", {}, {0, 0}, &view->GetSceneObject());
        // Anchored to both ends of the view's top edge, with its pivot on its own top edge, the
        // content is as wide as the view and its anchored y is the distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        auto& layout = content->GetSceneObject().AddComponent<VerticalLayoutGroup>();
        layout.fitHeightToChildren = true;
        for (int i = 0; i < 10; ++i) ui.AddGraphic<Image>("row", {}, {0, 100}, &content->GetSceneObject());
        scroll->content = content;
        scroll->OnValueChanged().Add([this](Vector2 p) { positions.push_back(p.y); });
        // This frame lays out the rows and gives the content its height of 1000; events raised
        // during set-up are then dropped so that tests see only their own.
        ui.engine.RunFrame();
        positions.clear();
    }
    float Y() const { return content->AnchoredPosition().y; }
    // Leaves the pointer pressed, so a test can drag on or release; the pointer ends 10 + pixels
    // above the centre.
    void DragBy(float pixels) {  // the first 10 pixels only start the drag
        ui.Press(kCentre);
        ui.PointerTo(kCentre + Vector2{0, 10});
        ui.PointerTo(kCentre + Vector2{0, 10 + pixels});
    }
    static constexpr Vector2 kCentre{540, 960};
    UiTestScene ui;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinTheViewportAndRaisesTheScrollEvent) {
    EXPECT_FLOAT_EQ(content->Height(), 1000);
    DragBy(150);
    EXPECT_FLOAT_EQ(Y(), 150);
    ASSERT_FALSE(positions.empty());
    // The event value runs from 1 at the top to 0 at the bottom: 1 - 150 / 600 = 0.75. The 600 is
    // the content height of 1000 less the view's 400.
    EXPECT_NEAR(positions.back(), 0.75f, 1e-4f);  // 150 of 600 scrolled from the top
    ui.PointerTo(kCentre + Vector2{0, 2000});
    EXPECT_FLOAT_EQ(Y(), 600) << "the bottom row stops at the viewport's bottom";
    ui.PointerTo(kCentre - Vector2{0, 2000});
    EXPECT_FLOAT_EQ(Y(), 0) << "the top row stops at the viewport's top";
    EXPECT_NEAR(positions.back(), 1.0f, 1e-4f);
    ui.Release(kCentre - Vector2{0, 2000});
}

TEST_F(ScrollViewTest, ReleasedContentGlidesAndSlowsDownUntilItStops) {
    ui.Press(kCentre);
    for (int step = 1; step <= 4; ++step) ui.PointerTo(kCentre + Vector2{0, 10.0f * static_cast<float>(step)});
    ui.Release(kCentre + Vector2{0, 40});
    float released = Y();
    float speed = scroll->Velocity().y;
    EXPECT_GT(speed, 0);
    ui.engine.RunFrame();
    EXPECT_GT(Y(), released);
    EXPECT_LT(scroll->Velocity().y, speed);
    for (int frame = 0; frame < 600; ++frame) ui.engine.RunFrame();
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(Y(), 600);

    // The content has glided away from the top, so a downward speed could move it; StopMovement()
    // must cancel that before the next frame.
    scroll->SetVelocity({0, -500});
    scroll->StopMovement();
    float still = Y();
    ui.engine.RunFrame();
    EXPECT_EQ(Y(), still);
}

TEST_F(ScrollViewTest, ADisabledScrollViewNeitherDragsNorGlides) {
    scroll->SetVelocity({0, 500});
    scroll->SetEnabled(false);
    DragBy(150);
    ui.Release(kCentre + Vector2{0, 160});
    ui.engine.RunFrame();
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportAreClippedAndTakeNoPresses) {
    // A drag of 0 leaves the content at its top, with rows from y 1160 down to 160 and the
    // viewport from 1160 to 760.
    DragBy(0);
    ui.Release(kCentre + Vector2{0, 10});
    UiDrawList list = ui.Draw();
    ASSERT_FALSE(list.batches.empty());
    EXPECT_TRUE(list.batches.back().clip);
    UiEventSystem& events = ui.engine.GetService<UiEventSystem>();
    // The first point, y 1110, lies in the top row. The second, y 660, is 500 below the content's
    // top and so still within the rows, yet under the viewport's lower edge.
    EXPECT_NE(events.Raycast(kCentre + Vector2{0, 150}), nullptr);
    EXPECT_EQ(events.Raycast(kCentre - Vector2{0, 300}), nullptr) << "the sixth row lies below the viewport";
}

}  // namespace
