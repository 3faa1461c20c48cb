#pragma once
// A scroll view 600 x 500 canvas units whose content stacks rows 100 tall, and row templates
// that record what their list tells them, for the list handler tests and benchmarks.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiTestScene.h"
#include "ui/ExpandableListItem.h"
#include "ui/RecyclableListItem.h"

namespace listtest {

inline constexpr float kRowHeight = 100, kViewportHeight = 500, kViewportWidth = 600;

/// What the rows were told, shared by all views of one template.
struct RowLog {
    std::vector<int> setups;     ///< data of every Setup, in order
    int initialized = 0, removed = 0, collapsed = 0;
};

class RecordingRow : public engine::ComponentOf<RecordingRow, Tarnwick::RecyclableListItem<int>> {
public:
    std::shared_ptr<RowLog> log;
    void Initialize(const int&) override { ++log->initialized; }
    void Setup(const int& data) override { log->setups.push_back(data); }
    void Removed() override { ++log->removed; }
};

class RecordingExpandableRow : public engine::ComponentOf<RecordingExpandableRow, Tarnwick::ExpandableListItem<int>> {
public:
    std::shared_ptr<RowLog> log;
    void Initialize(const int&) override { ++log->initialized; }
    void Setup(const int& data, bool) override { log->setups.push_back(data); }
    void Collapsed() override { ++log->collapsed; }
    void Removed() override { ++log->removed; }
    using ExpandableListItem::Collapse;
    using ExpandableListItem::Expand;
};

class ListTestScene : public uitest::UiTestScene {
public:
    ListTestScene() : uitest::UiTestScene(1080, 1920) {
        engine::RectTransform& view = AddRect("list-view", {0, 0}, {kViewportWidth, kViewportHeight});
        view.GetSceneObject().AddComponent<engine::RectMask>();
        scroll = &view.GetSceneObject().AddComponent<engine::ScrollRect>();
        content = &AddRect("list-container", {0, 0}, {0, 0}, &view.GetSceneObject());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        auto& layout = content->GetSceneObject().AddComponent<engine::VerticalLayoutGroup>();
        layout.fitHeightToChildren = true;
        scroll->content = engine::Handle<engine::RectTransform>(content);
        templates = &engine.GetScene().CreateObject("templates", canvasObject);
        templates->SetActive(false);
    }

    /// A row template of class Row, 100 tall, with a button.
    template <class Row> Row& AddTemplate() {
        engine::RectTransform& rect = AddRect("row", {0, 0}, {kViewportWidth, kRowHeight}, templates);
        rect.GetSceneObject().AddComponent<engine::Image>();
        rect.GetSceneObject().AddComponent<engine::Button>();
        Row& row = rect.GetSceneObject().AddComponent<Row>();
        row.log = log;
        return row;
    }

    /// Scrolls the content to `offset` (0: the top) and runs a frame.
    void ScrollTo(float offset) {
        content->SetAnchoredPosition({0, offset});
        engine.RunFrame();
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    /// Indices of the placeholders that hold a view, in order.
    std::vector<int> RowsWithViews() const {
        std::vector<int> rows;
        int placeholder = 0;
        for (size_t i = 0; i < content->GetSceneObject().ChildCount(); ++i) {
            engine::SceneObject& child = content->GetSceneObject().Child(i);
            if (child.Name() != "list_item") continue;
            if (child.ChildCount() == 1) rows.push_back(placeholder);
            ++placeholder;
        }
        return rows;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::SceneObject* templates = nullptr;
    std::shared_ptr<RowLog> log = std::make_shared<RowLog>();
};

}  // namespace listtest
