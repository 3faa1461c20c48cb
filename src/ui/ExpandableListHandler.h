#pragma once
// A long scrolling list of data objects that makes views only for the rows in sight, in which
// one row at a time expands: its height grows over a short animation while the view scrolls
// it to the middle (see ExpandableListBase, and VirtualListBase for the layout it expects). A
// plain object: a screen creates one with its data, the row template, the list container and
// the scroll view, calls Setup once, and keeps it. Main thread only.

#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "ui/ExpandableListBase.h"
#include "ui/ExpandableListItem.h"

namespace Tarnwick {

template <class T>
class ExpandableListHandler : public ExpandableListBase {
public:
    /// Told once for every newly made row view.
    std::function<void(ExpandableListItem<T>&)> OnItemCreated;

    /// `expandAnimDuration`: seconds an expand or collapse takes.
    ExpandableListHandler(std::vector<T> dataObjects, ExpandableListItem<T>& listItemPrefab, engine::RectTransform& listContainer,
                          engine::ScrollRect& listScrollRect, float expandAnimDuration)
        : ExpandableListBase(listItemPrefab.GetSceneObject(), listContainer, listScrollRect, expandAnimDuration),
          dataObjects_(std::move(dataObjects)) {}

    /// Listens to scrolling, makes one placeholder per data object and shows the top. Once.
    void Setup() {
        SubscribeToScrolling();
        for (size_t i = 0; i < dataObjects_.size(); ++i) CreatePlaceholder();
        LayOutContainer();
        Reset();
    }
    /// Back to the top, every view refilled, no row expanded.
    void Reset() { ResetList(); }
    /// Shows the current data again in every row that holds a view.
    void Refresh() {
        for (int i = topItemIndex_; i <= bottomItemIndex_ && i < RowCount(); ++i)
            if (ExpandableListItem<T>* item = ItemAt(i)) {
                item->SetIsExpanded(i == ExpandedItemIndex());
                item->Setup(dataObjects_[static_cast<size_t>(i)], item->IsExpanded());
            }
    }
    const std::vector<T>& DataObjects() const { return dataObjects_; }
    /// The row view of row `index`, or nullptr when it holds none.
    ExpandableListItem<T>* ItemAt(int index) const {
        engine::SceneObject* view = ViewAt(index);
        return view ? view->GetComponent<ExpandableListItem<T>>() : nullptr;
    }

protected:
    void AddListItem(int index, engine::RectTransform& placeholder, bool onTop) override {
        bool instantiated = false;
        auto* view = listItemPool_->GetObject<ExpandableListItem<T>>(placeholder.GetSceneObject(), &instantiated);
        if (!view) return;  // the template is gone
        SizePlaceholder(index, placeholder, onTop);
        StretchOverPlaceholder(view->GetSceneObject());
        const T& data = dataObjects_[static_cast<size_t>(index)];
        view->SetIndex(index);
        view->SetExpandableListHandler(*this);
        if (instantiated) {
            if (OnItemCreated) OnItemCreated(*view);
            view->Initialize(data);
        }
        view->SetIsExpanded(index == ExpandedItemIndex());
        view->Setup(data, view->IsExpanded());
    }
    void ListItemRemoved(engine::SceneObject& view) override {
        if (auto* item = view.GetComponent<ExpandableListItem<T>>()) item->Removed();
    }
    void SetViewExpanded(engine::SceneObject& view, bool expanded) override {
        if (auto* item = view.GetComponent<ExpandableListItem<T>>()) item->SetIsExpanded(expanded);
    }
    void ViewCollapsed(engine::SceneObject& view) override {
        if (auto* item = view.GetComponent<ExpandableListItem<T>>()) item->Collapsed();
    }

private:
    std::vector<T> dataObjects_;
};

}  // namespace Tarnwick
