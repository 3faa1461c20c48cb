/*
 * Drives an expandable list through simulated frames and checks row heights, scroll offset and the
 * handler's busy state. MakeList fills the list with its own indexes, sets it up and runs one
 * frame; a test then calls ExpandListItem and runs enough frames for the tween to end before it
 * reads the result. While a row grows or shrinks the scroll view is disabled and further requests
 * are dropped, so reading or expanding too early gives a different outcome.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "support/ListTestScene.h"
#include "support/LogCapture.h"
#include "ui/ExpandableListHandler.h"

namespace Tarnwick {
namespace {

using listtest::kRowHeight;
using listtest::kViewportHeight;
using listtest::ListTestScene;
using listtest::RecordingExpandableRow;

constexpr float kDuration = 0.25f;
constexpr int kFramesToFinish = 20;  // 0.25 s at 60 frames a second, and a little more

class ExpandableListTest : public ::testing::Test {
protected:
    std::unique_ptr<ExpandableListHandler<int>> MakeList(int rows) {
        std::vector<int> data(static_cast<size_t>(rows));
        std::iota(data.begin(), data.end(), 0);
        auto list = std::make_unique<ExpandableListHandler<int>>(data, row, *scene.content, *scene.scroll, kDuration);
        list->Setup();
        scene.engine.RunFrame();
        return list;
    }
    float HeightOf(const ExpandableListHandler<int>& list, int index) { return list.Placeholders()[static_cast<size_t>(index)]->Height(); }
    float Offset() { return scene.content->AnchoredPosition().y; }

    ListTestScene scene;
    // Needs scene to be declared first, since its initialiser adds the template to that scene.
    RecordingExpandableRow& row = scene.AddTemplate<RecordingExpandableRow>();
};

TEST_F(ExpandableListTest, ExpandingARowWhileAnotherIsOpenShrinksTheOtherAndScrollsForBoth) {
    auto list = MakeList(20);
    list->ExpandListItem(1, 200);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    EXPECT_FALSE(scene.scroll->Enabled());
    list->ExpandListItem(3, 200);  // ignored while busy
    scene.RunFrames(kFramesToFinish);
    ASSERT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_FLOAT_EQ(HeightOf(*list, 1), 300);

    list->ExpandListItem(3, 200);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    // The old row counts as closed at once, though its height still has to shrink over the coming
    // frames.
    EXPECT_FALSE(list->ItemAt(1)->IsExpanded());
    scene.RunFrames(kFramesToFinish);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_TRUE(scene.scroll->Enabled());
    EXPECT_FLOAT_EQ(HeightOf(*list, 1), kRowHeight);
    EXPECT_FLOAT_EQ(HeightOf(*list, 3), 300);
    EXPECT_EQ(list->ExpandedItemIndex(), 3);
    EXPECT_TRUE(list->ItemAt(3)->IsExpanded());
    EXPECT_EQ(scene.log->collapsed, 1);
    // Row 3 spans 300..600 once row 1 has shrunk: its middle (450) in the viewport's middle.
    EXPECT_FLOAT_EQ(Offset(), 450 - kViewportHeight / 2);
}

TEST_F(ExpandableListTest, ExpandingTheOpenRowAgainKeepsItOpenAndDoesNotReportACollapse) {
    auto list = MakeList(20);
    list->ExpandListItem(2, 200);
    scene.RunFrames(kFramesToFinish);
    // The extra height counts from the plain row height, so this gives 100 + 300 = 400 and not 300
    // + 300.
    list->ExpandListItem(2, 300);
    scene.RunFrames(kFramesToFinish);
    EXPECT_FALSE(list->IsExpandingOrCollapsing());
    EXPECT_EQ(list->ExpandedItemIndex(), 2);
    EXPECT_TRUE(list->ItemAt(2)->IsExpanded());
    EXPECT_FLOAT_EQ(HeightOf(*list, 2), 400);
    EXPECT_EQ(scene.log->collapsed, 0);

    static_cast<RecordingExpandableRow*>(list->ItemAt(2))->Collapse();
    scene.RunFrames(kFramesToFinish);
    EXPECT_EQ(list->ExpandedItemIndex(), -1);
    EXPECT_FLOAT_EQ(HeightOf(*list, 2), kRowHeight);
    EXPECT_EQ(scene.log->collapsed, 1);
    EXPECT_TRUE(scene.scroll->Enabled());
}

TEST_F(ExpandableListTest, AnIndexOutsideTheListIsRefusedWithAWarning) {
    auto list = MakeList(5);
    for (int index : {-1, 5, 1000}) {
        testsupport::LogCapture log;
        list->ExpandListItem(index, 100);
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ExpandableListHandler] ExpandListItem: there is no row " +
                                                         std::to_string(index) + " in a list of 5 rows"}));
        EXPECT_FALSE(list->IsExpandingOrCollapsing());
        EXPECT_EQ(list->ExpandedItemIndex(), -1);
    }
}

struct ScrollCase {
    const char* name;
    float startOffset;
    int index;
    float extraHeight;
    float expectedOffset;
};

// Each offset is the row's middle minus half the 500 high viewport, then clamped. Row 0 spans
// 0..200, so 100 - 250 is raised to 0; row 6 gives 700 - 250 = 450; row 19 spans 1900..2100, so
// 2000 - 250 = 1750 is cut to 1600. Row 8 is 800 high and would not fit, so its top at 800 is used
// instead of 1200 - 250 = 950.
TEST(ExpandableListScroll, ExpandingScrollsTheRowToTheMiddleButNeverPastEitherEnd) {
    const ScrollCase cases[] = {
        {"near the top", 0, 0, 100, 0},                               // its middle would need a scroll above the top
        {"in the middle", 0, 6, 100, 600 + 100 - kViewportHeight / 2},  // row 6 spans 600..800
        {"the last row", 1500, 19, 100, 2100 - kViewportHeight},       // the content grows to 2100
        {"taller than the view", 0, 8, 700, 800},                      // its top at the viewport's top
    };
    for (const ScrollCase& c : cases) {
        // A fresh scene per case keeps the offset and the content height of one case out of the
        // next.
        ListTestScene scene;
        std::vector<int> data(20);
        std::iota(data.begin(), data.end(), 0);
        ExpandableListHandler<int> list(data, scene.AddTemplate<RecordingExpandableRow>(), *scene.content, *scene.scroll, kDuration);
        list.Setup();
        scene.ScrollTo(c.startOffset);
        list.ExpandListItem(c.index, c.extraHeight);
        scene.RunFrames(kFramesToFinish);
        EXPECT_FLOAT_EQ(scene.content->AnchoredPosition().y, c.expectedOffset) << c.name;
        // The row must still have its view at the final offset.
        EXPECT_TRUE(list.ItemAt(c.index)) << c.name;
    }
}

TEST_F(ExpandableListTest, AHandlerDroppedWhileARowGrowsIsNotCalledBack) {
    auto list = MakeList(20);
    list->ExpandListItem(4, 200);
    // Three frames are 0.05 s of the 0.25 s tween, so the handler goes away while its row is still
    // growing.
    scene.RunFrames(3);
    const int setups = static_cast<int>(scene.log->setups.size());
    list.reset();
    EXPECT_TRUE(scene.scroll->Enabled()) << "the scroll view is not left frozen";
    // A handler still listening would set up rows here and raise the count taken before the reset.
    scene.ScrollTo(6 * kRowHeight);
    scene.RunFrames(kFramesToFinish);  // the tweens finish and the follow-up routine resumes
    EXPECT_EQ(static_cast<int>(scene.log->setups.size()), setups);
    EXPECT_EQ(scene.log->collapsed, 0);
}

TEST_F(ExpandableListTest, AnEmptyListScrollsAndRefusesToExpand) {
    auto list = MakeList(0);
    scene.scroll->SetVelocity({0, 3000});
    scene.RunFrames(10);
    // The capture starts after the fling, so the single line counted comes from the refused call.
    testsupport::LogCapture log;
    list->ExpandListItem(0, 100);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(scene.RowsWithViews().empty());
}

}  // namespace
}  // namespace Tarnwick
