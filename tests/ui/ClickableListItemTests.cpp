/*
 * Clicks list rows in a simulated UI scene and checks what reaches the row's callback and the log.
 * AddRow builds a row from an image, with a button on request, and a frame must run before a click
 * so that the row can start and hook up its button. The tests then compare the collected clicks or
 * log lines exactly, so an extra call or message fails them too.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/LogCapture.h"
#include "support/UiTestScene.h"
#include "ui/ClickableListItem.h"

namespace Tarnwick {
namespace {

/// A row as a list would derive it.
class NamedRow : public engine::ComponentOf<NamedRow, ClickableListItem> {};

class ClickableListItemTest : public testing::Test {
protected:
    /// A 200 x 100 row at the screen centre, with or without a button.
    NamedRow& AddRow(const std::string& name, bool withButton) {
        engine::Image& image = ui.AddGraphic<engine::Image>(name, {0, 0}, {200, 100});
        // The button goes on before the row, so it is already there when the row looks for it.
        if (withButton) image.GetSceneObject().AddComponent<engine::Button>();
        return image.GetSceneObject().AddComponent<NamedRow>();
    }
    uitest::UiTestScene ui;
    const engine::Vector2 centre{540, 960};
};

TEST_F(ClickableListItemTest, ClickReportsIndexAndDataOfTheRowNowAndOfItsCopies) {
    NamedRow& row = AddRow("row", true);
    std::vector<std::string> clicks;
    auto record = [&](int index, const std::any& data) { clicks.push_back(std::to_string(index) + ":" + std::any_cast<std::string>(data)); };
    row.SetIndex(3);
    row.SetData(std::string("level 4"));
    row.SetOnListItemClicked(record);
    ui.engine.RunFrame();
    ui.Click(centre);
    EXPECT_EQ(clicks, std::vector<std::string>{"3:level 4"});

    // A pooled copy wires its own button, and the list refills it.
    row.GetSceneObject().SetActive(false);
    // The source row is inactive by now, so the later click at the same centre can only land on
    // the copy. SetOnListItemClicked is not called on the copy, so "7:level 8" also shows that the
    // callback came over with it.
    engine::SceneObject& copy = ui.engine.GetScene().Instantiate(row.GetSceneObject(), ui.canvasObject);
    auto* copiedRow = copy.GetComponent<NamedRow>();
    ASSERT_NE(copiedRow, nullptr);
    EXPECT_EQ(copiedRow->UIButton(), copy.GetComponent<engine::Button>());
    copiedRow->SetIndex(7);
    copiedRow->SetData(std::string("level 8"));
    copy.SetActive(true);
    ui.engine.RunFrame();
    ui.Click(centre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"3:level 4", "7:level 8"}));
}

TEST_F(ClickableListItemTest, MissingButtonOrCallbackIsReported) {
    testsupport::LogCapture log;
    AddRow("bare", false);
    ui.engine.RunFrame();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[ClickableListItem] There is no Button component on this GameObject."});

    log.Clear();
    NamedRow& row = AddRow("unwired", true);
    ui.engine.RunFrame();
    ui.Click(centre);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[ClickableListItem] OnListItemClicked has not been set on object unwired"});
    EXPECT_NE(row.UIButton(), nullptr);
}

}  // namespace
}  // namespace Tarnwick
