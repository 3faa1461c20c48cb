/*
 * Scrolls, flings and refills a recycling list and checks which rows hold a view and how many
 * views were made. MakeList gives each row its own index as data, sets the list up and runs a
 * frame; ScrollTo or a velocity then moves the content, and the scene's log tells which data was
 * set up, how often views were removed and how many were initialized. The handler can be dropped
 * before the scene, so rows and the scroll view must not reach it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "support/ListTestScene.h"
#include "support/LogCapture.h"
#include "ui/RecyclableListHandler.h"

namespace Tarnwick {
namespace {

using listtest::kRowHeight;
using listtest::ListTestScene;
using listtest::RecordingRow;

std::vector<int> Numbers(int count) {
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

// Both ends are included; a last below first gives an empty vector, so Range(0, -1) stands for a
// list without rows.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) rows.push_back(i);
    return rows;
}

class RecyclableListTest : public ::testing::Test {
protected:
    std::unique_ptr<RecyclableListHandler<int>> MakeList(int rows) {
        auto list = std::make_unique<RecyclableListHandler<int>>(Numbers(rows), row, *scene.content, *scene.scroll);
        list->Setup();
        scene.engine.RunFrame();
        return list;
    }

    ListTestScene scene;
    RecordingRow& row = scene.AddTemplate<RecordingRow>();
};

TEST_F(RecyclableListTest, OnlyTheVisibleRowsHoldViewsAndScrollingOneRowMovesOneView) {
    auto list = MakeList(100);
    EXPECT_EQ(scene.RowsWithViews(), Range(0, 4));  // 500 high, rows of 100
    EXPECT_EQ(scene.log->setups, Range(0, 4));

    scene.ScrollTo(kRowHeight);
    EXPECT_EQ(scene.RowsWithViews(), Range(1, 5));
    EXPECT_EQ(scene.log->removed, 1);
    EXPECT_EQ(scene.log->setups.back(), 5);
    EXPECT_EQ(scene.log->initialized, 5) << "row 5 reuses the view row 0 gave up";

    // The view covers 50..550, which touches six rows instead of five.
    scene.ScrollTo(kRowHeight / 2);  // half a row: both neighbours show a part
    EXPECT_EQ(scene.RowsWithViews(), Range(0, 5));
    EXPECT_EQ(list->TopItemIndex(), 0);
    EXPECT_EQ(list->BottomItemIndex(), 5);
}

TEST_F(RecyclableListTest, AJumpPastEveryShownRowRestartsTheWindowWhereTheViewLanded) {
    auto list = MakeList(100);
    scene.ScrollTo(50 * kRowHeight);
    EXPECT_EQ(scene.RowsWithViews(), Range(50, 54));
    // The view covers 2030..2530, so rows 20 and 25 are each partly in sight.
    scene.ScrollTo(20 * kRowHeight + 30);
    EXPECT_EQ(scene.RowsWithViews(), Range(20, 25));
    EXPECT_LE(scene.log->initialized, 7) << "views are reused, not made per jump";
}

TEST_F(RecyclableListTest, AFlingStopsAtEitherEndWithTheRowsThereInView) {
    auto list = MakeList(100);
    // Fast enough to cross the whole 10000 high content, so the fling has to be stopped at 10000 -
    // 500 = 9500.
    scene.scroll->SetVelocity({0, 200000});
    scene.RunFrames(120);
    EXPECT_NEAR(scene.content->AnchoredPosition().y, 100 * kRowHeight - listtest::kViewportHeight, 0.01);
    EXPECT_EQ(scene.RowsWithViews(), Range(95, 99));

    scene.scroll->SetVelocity({0, -200000});
    scene.RunFrames(120);
    EXPECT_NEAR(scene.content->AnchoredPosition().y, 0, 0.01);
    EXPECT_EQ(scene.RowsWithViews(), Range(0, 4));
    EXPECT_LE(scene.log->initialized, 7);
}

TEST_F(RecyclableListTest, ShortAndEmptyListsScrollWithoutLookingPastTheirEnd) {
    // Three rows are 300 high and do not fill the 500 high view, so neither list has anywhere to
    // scroll.
    for (int rows : {0, 3}) {
        auto list = MakeList(rows);
        EXPECT_EQ(scene.RowsWithViews(), Range(0, rows - 1)) << rows;
        for (float velocity : {5000.0f, -5000.0f}) {
            scene.scroll->SetVelocity({0, velocity});
            scene.RunFrames(30);
            scene.ScrollTo(velocity);  // dragged out of range as well
        }
        scene.ScrollTo(0);
        EXPECT_EQ(scene.RowsWithViews(), Range(0, rows - 1)) << rows;
        list->UpdateDataObjects({});  // emptied while showing rows
        scene.ScrollTo(40);
        EXPECT_TRUE(scene.RowsWithViews().empty()) << rows;
    }
}

TEST_F(RecyclableListTest, UpdatingToAShorterListKeepsSparePlaceholdersInactive) {
    auto list = MakeList(10);
    // Offset 500 is the furthest position for ten rows; two rows no longer reach that far, so the
    // update has to bring rows 0 and 1 back into view.
    scene.ScrollTo(5 * kRowHeight);
    list->UpdateDataObjects({7, 8});
    scene.engine.RunFrame();
    EXPECT_EQ(scene.RowsWithViews(), Range(0, 1));
    EXPECT_EQ(list->Placeholders().size(), 10u);
    EXPECT_FALSE(list->Placeholders()[2]->GetSceneObject().ActiveSelf());
    // The log holds data, not indexes: rows 0 and 1 were set up again with 7 and 8.
    EXPECT_EQ(std::vector<int>(scene.log->setups.end() - 2, scene.log->setups.end()), (std::vector<int>{7, 8}));
}

TEST_F(RecyclableListTest, ClicksReportTheRowsDataOnlyWhileTheHandlerExistsAndListensFromTheStart) {
    std::vector<int> clicked;
    // Built by hand because the callback must be in place before Setup, which MakeList calls at
    // once.
    auto list = std::make_unique<RecyclableListHandler<int>>(std::vector<int>{10, 11, 12}, row, *scene.content, *scene.scroll);
    list->OnListItemClicked = [&](const int& data) { clicked.push_back(data); };
    list->Setup();
    scene.engine.RunFrame();
    auto clickRow = [&](int index) {
        auto* item = list->ViewAt(index)->GetComponent<RecyclableListItem<int>>();
        item->OnListItemClicked()(item->Index(), item->Data());
    };
    clickRow(1);
    EXPECT_EQ(clicked, (std::vector<int>{11}));

    // A view that keeps the handler's relay after the handler was dropped must not reach it.
    auto* orphan = list->ViewAt(2)->GetComponent<RecyclableListItem<int>>();
    auto relay = orphan->OnListItemClicked();
    list.reset();
    relay(2, orphan->Data());
    scene.ScrollTo(kRowHeight);  // nor does the scroll view reach it
    EXPECT_EQ(clicked, (std::vector<int>{11}));
}

TEST_F(RecyclableListTest, ARowAddedWhileNobodyListensForClicksWarnsWhenClicked) {
    auto list = MakeList(3);
    scene.engine.RunFrame();  // the rows start and wire their buttons
    testsupport::LogCapture log;
    auto* item = list->ViewAt(0)->GetComponent<RecyclableListItem<int>>();
    // Goes through the button, so the row's own check for a missing callback runs; calling the
    // callback directly, as clickRow does in the test above, would bypass it.
    item->UIButton()->OnClick().Invoke();
    EXPECT_TRUE(log.Contains("[ClickableListItem] OnListItemClicked has not been set on object row")) << testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace Tarnwick
