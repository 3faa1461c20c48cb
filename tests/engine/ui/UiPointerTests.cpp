/*
 * Drives presses, moves and releases at screen points and checks which element's handlers they
 * reach. An event goes to the topmost blocking graphic under the point, and from there up through
 * its parents to an enabled component that handles it. ClickCounter counts clicks through a
 * button's callback, while the two recorder components write press and drag events into a log
 * owned by the test, whose exact order is then compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"
#include "support/UiTestScene.h"

using namespace engine;
using uitest::UiTestScene;

namespace {

// Screen centre of a 1080 x 1920 screen; the canvas scale there is 1.
constexpr Vector2 kCentre{540, 960};

// The callback keeps a pointer to the counter, so the counter must stay at one address for as long
// as the button may be clicked.
struct ClickCounter {
    int clicks = 0;
    void Watch(Button& button) {
        button.OnClick().Add([this] { ++clicks; });
    }
};

// The Image gives the button something to hit and to tint, and so shares its scene object.
Button& AddButton(UiTestScene& ui, const std::string& name, Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
    auto& image = ui.AddGraphic<Image>(name, position, size, parent);
    return image.GetSceneObject().AddComponent<Button>();
}

TEST(UiPointerRouting, TheTopmostGraphicTakesTheClick) {
    UiTestScene ui;
    ClickCounter lower, upper;
    // Lower covers x 390 to 690 and upper 440 to 740. The centre, 540, is inside both, and 540 -
    // 140 = 400 is inside lower only.
    lower.Watch(AddButton(ui, "lower", {}, {300, 300}));
    upper.Watch(AddButton(ui, "upper", {50, 0}, {300, 300}));

    ui.Click(kCentre);
    EXPECT_EQ(upper.clicks, 1);
    EXPECT_EQ(lower.clicks, 0);

    ui.Click(kCentre - Vector2{140, 0});  // only the lower one is there
    EXPECT_EQ(lower.clicks, 1);
    EXPECT_EQ(upper.clicks, 1);
}

TEST(UiPointerRouting, AButtonUnderABlockingPanelGetsNothing) {
    UiTestScene ui;
    ClickCounter counter;
    counter.Watch(AddButton(ui, "button", {}, {200, 100}));
    ui.AddGraphic<Image>("panel", {}, {1080, 1920}).SetColor({0, 0, 0, 0});  // invisible, still blocking

    ui.Click(kCentre);
    EXPECT_EQ(counter.clicks, 0);
}

TEST(UiPointerRouting, ANonBlockingGroupAndANonRaycastGraphicLetTheClickThrough) {
    UiTestScene ui;
    ClickCounter counter;
    counter.Watch(AddButton(ui, "button", {}, {200, 100}));
    auto& overlay = ui.AddGraphic<Image>("overlay", {}, {1080, 1920});
    auto& group = overlay.GetSceneObject().AddComponent<CanvasGroup>();
    ui.AddGraphic<Image>("overlay-child", {}, {400, 400}, &overlay.GetSceneObject());

    // The setting also covers overlay-child, which lies over the button with no group of its own
    // and would otherwise take the click.
    group.blocksRaycasts = false;
    ui.Click(kCentre);
    EXPECT_EQ(counter.clicks, 1);

    group.blocksRaycasts = true;
    ui.Click(kCentre);
    EXPECT_EQ(counter.clicks, 1) << "blocking again";

    // Switching the overlay off leaves the label as the only thing above the button, so the last
    // click tests raycastTarget alone.
    overlay.GetSceneObject().SetActive(false);
    auto& label = ui.AddGraphic<Image>("label", {}, {400, 400});
    label.raycastTarget = false;
    ui.Click(kCentre);
    EXPECT_EQ(counter.clicks, 2);
}

TEST(UiPointerRouting, ANonInteractableGroupStillBlocksButCallsNoHandlerAndShowsTheDisabledLook) {
    UiTestScene ui;
    ClickCounter below, inside;
    below.Watch(AddButton(ui, "below", {}, {400, 400}));
    // The panel is added without a graphic of its own, so what stops the click from reaching the
    // lower button is the button inside the group.
    auto& panel = ui.AddRect("panel", {}, {1080, 1920});
    auto& group = panel.GetSceneObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Button& button = AddButton(ui, "inside", {}, {200, 100}, &panel.GetSceneObject());
    inside.Watch(button);

    ui.Click(kCentre);
    EXPECT_EQ(inside.clicks, 0);
    EXPECT_EQ(below.clicks, 0);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.GetComponent<Image>()->GetTransitionTint(), button.disabledTint);

    group.interactable = true;
    ui.Click(kCentre);
    EXPECT_EQ(inside.clicks, 1);
    EXPECT_EQ(button.GetComponent<Image>()->GetTransitionTint(), button.normalTint);
}

TEST(UiPointerRouting, AClickNeedsTheReleaseOverTheButtonAndThePressShowsThePressedLook) {
    UiTestScene ui;
    ClickCounter counter;
    Button& button = AddButton(ui, "button", {}, {200, 100});
    counter.Watch(button);

    ui.Press(kCentre);
    EXPECT_TRUE(button.IsPressed());
    UiDrawList list = ui.Draw();
    ASSERT_FALSE(list.batches.empty());
    // The image's own colour is never set here, so the vertex colour shows the tint by itself.
    EXPECT_EQ(list.batches[0].vertices[0].color, button.pressedTint);
    // x 840 is past the button's right edge at 640, so the press ends without a click.
    ui.Release(kCentre + Vector2{300, 0});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(counter.clicks, 0);

    button.interactable = false;
    ui.Click(kCentre);
    EXPECT_EQ(counter.clicks, 0);
}

TEST(UiPointerRouting, APressOnTheUiIsCapturedUntilItsReleaseAndAPressElsewhereIsNot) {
    UiTestScene ui;
    AddButton(ui, "button", {}, {200, 100});
    UiEventSystem& events = ui.engine.GetService<UiEventSystem>();

    // The point is far from the button, which covers x 440 to 640 and y 910 to 1010. Where a press
    // starts decides capture for its whole length.
    ui.Press({10, 10});
    EXPECT_FALSE(events.PointerCapturedByUi());
    EXPECT_FALSE(events.IsPointerOverUi());
    ui.PointerTo(kCentre);  // moving onto the UI while held does not capture
    EXPECT_FALSE(events.PointerCapturedByUi());
    EXPECT_TRUE(events.IsPointerOverUi());
    ui.Release(kCentre);

    ui.Press(kCentre);
    EXPECT_TRUE(events.PointerCapturedByUi());
    ui.PointerTo({10, 10});
    EXPECT_TRUE(events.PointerCapturedByUi()) << "still the same press";
    ui.Release({10, 10});
    EXPECT_TRUE(events.PointerCapturedByUi()) << "the release frame belongs to the UI too";
    ui.PointerTo({10, 10});
    EXPECT_FALSE(events.PointerCapturedByUi());
}

// Records the pointer events it gets.
class EventRecorder : public ComponentOf<EventRecorder>,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler {
public:
    // Owned by the test and must be set before the first event, since Note() writes straight
    // through it.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    // Begin logs the absolute x and drag the x moved since the last event, both cut to whole
    // numbers; vertical motion shows up as 0.
    void OnBeginDrag(const PointerEventData& e) override { Note("begin@" + std::to_string(static_cast<int>(e.position.x))); }
    void OnDrag(const PointerEventData& e) override { Note("drag+" + std::to_string(static_cast<int>(e.delta.x))); }
    void OnEndDrag(const PointerEventData&) override { Note("end"); }

private:
    void Note(const std::string& what) { log->push_back(tag + ":" + what); }
};

// Handles only presses and clicks, like a button in a scrolling list.
class PressRecorder : public ComponentOf<PressRecorder>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back("row:down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back("row:up"); }
    void OnPointerClick(const PointerEventData&) override { log->push_back("row:click"); }
};

TEST(UiPointerRouting, DragsBeginPastTheThresholdAndEndWithTheRelease) {
    UiTestScene ui;
    std::vector<std::string> log;
    auto& area = ui.AddGraphic<Image>("area", {}, {600, 600});
    auto& recorder = area.GetSceneObject().AddComponent<EventRecorder>();
    recorder.log = &log;
    recorder.tag = "area";

    ui.Press(kCentre);
    ui.PointerTo(kCentre + Vector2{5, 0});   // below the threshold
    ui.PointerTo(kCentre + Vector2{12, 0});  // past it
    ui.PointerTo(kCentre + Vector2{12, 0});  // no motion, no drag event
    ui.PointerTo(kCentre + Vector2{20, 0});
    ui.Release(kCentre + Vector2{20, 0});
    // Begin and the first drag come from the same move, at 540 + 12 = 552. The drag step is 552 -
    // 545 = 7, counted from the last move and not from the press. The same element was pressed and
    // dragged, so up waits for the release and a click still follows, before end.
    std::vector<std::string> expected{"area:down", "area:begin@552", "area:drag+7", "area:drag+8", "area:up", "area:click", "area:end"};
    EXPECT_EQ(log, expected);
}

TEST(UiPointerRouting, ADragHandledAboveThePressedElementTakesThePressOver) {
    UiTestScene ui;
    std::vector<std::string> log;
    auto& list = ui.AddGraphic<Image>("list", {}, {600, 600});
    auto& scroller = list.GetSceneObject().AddComponent<EventRecorder>();
    scroller.log = &log;
    scroller.tag = "list";
    auto& row = ui.AddGraphic<Image>("row", {}, {600, 100}, &list.GetSceneObject());
    row.GetSceneObject().AddComponent<PressRecorder>().log = &log;

    ui.Press(kCentre);
    ui.PointerTo(kCentre + Vector2{0, 30});
    ui.Release(kCentre + Vector2{0, 30});
    // The row has no drag handler, so the list above it takes the drag. The row gets its up as
    // soon as the drag begins, not at the release, and no click, though a point 30 up is still
    // over the 100-unit row. The list gets no down or up, and logs drag+0 because the motion is
    // vertical.
    std::vector<std::string> expected{"row:down", "list:begin@540", "row:up", "list:drag+0", "list:end"};
    EXPECT_EQ(log, expected);

    log.clear();
    ui.Click(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"row:down", "row:up", "row:click"})) << "a tap still clicks the row";
}

TEST(UiPointerRouting, DisabledHandlersAreSkippedAndTheEventGoesNowhereElse) {
    UiTestScene ui;
    ClickCounter outer, inner;
    Button& outerButton = AddButton(ui, "outer", {}, {400, 400});
    outer.Watch(outerButton);
    Button& innerButton = AddButton(ui, "inner", {}, {100, 100}, &outerButton.GetSceneObject());
    inner.Watch(innerButton);
    // Inner's image still takes the hit, because only its Button is disabled; the search for a
    // handler then goes on to the parent's Button.
    innerButton.SetEnabled(false);
    ui.Click(kCentre);
    EXPECT_EQ(inner.clicks, 0);
    EXPECT_EQ(outer.clicks, 1) << "the nearest enabled handler above takes it";
}

}  // namespace
