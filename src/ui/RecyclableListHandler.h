#pragma once
// A long scrolling list of data objects that makes views only for the rows in sight and
// reports clicks on rows (see VirtualListBase for the layout it expects). A plain object: a
// screen creates one with its data, the row template, the list container and the scroll view,
// calls Setup once, and keeps it. Main thread only.

#include <any>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "ui/RecyclableListItem.h"
#include "ui/VirtualListBase.h"

namespace Tarnwick {

template <class T>
class RecyclableListHandler : public VirtualListBase {
public:
    /// Told once for every newly made row view.
    std::function<void(RecyclableListItem<T>&)> OnListItemCreated;
    /// Told with the row's data object when a row is clicked (rows added while it is empty
    /// report their clicks to nobody).
    std::function<void(const T&)> OnListItemClicked;

    RecyclableListHandler(std::vector<T> dataObjects, RecyclableListItem<T>& listItemPrefab, engine::RectTransform& listContainer,
                          engine::ScrollRect& listScrollRect)
        : VirtualListBase(listItemPrefab.GetSceneObject(), listContainer, listScrollRect), dataObjects_(std::move(dataObjects)) {}

    /// Listens to scrolling, makes the placeholders and shows the top of the list. Once.
    void Setup() {
        SubscribeToScrolling();
        SynchronizePlaceholders();
        LayOutContainer();
        Reset();
    }
    /// Back to the top, every view refilled.
    void Reset() {
        if (!listContainer_) return;
        listContainer_->SetAnchoredPosition({0, 0});
        RemoveAllListItems();
        LayOutContainer();
        UpdateList(true);
    }
    /// Shows the current data again in every row that holds a view.
    void Refresh() {
        for (int i = topItemIndex_; i <= bottomItemIndex_ && i < RowCount(); ++i)
            if (engine::SceneObject* view = ViewAt(i))
                if (auto* item = view->GetComponent<RecyclableListItem<T>>()) item->Setup(dataObjects_[static_cast<size_t>(i)]);
    }
    /// Replaces the data (placeholders are kept for reuse) and goes back to the top.
    void UpdateDataObjects(std::vector<T> newDataObjects) {
        dataObjects_ = std::move(newDataObjects);
        SynchronizePlaceholders();
        Reset();
    }
    const std::vector<T>& DataObjects() const { return dataObjects_; }

protected:
    int RowCount() const override { return static_cast<int>(dataObjects_.size()); }

    void AddListItem(int index, engine::RectTransform& placeholder, bool /*onTop*/) override {
        bool instantiated = false;
        auto* view = listItemPool_->GetObject<RecyclableListItem<T>>(placeholder.GetSceneObject(), &instantiated);
        if (!view) return;  // the template is gone
        const T& data = dataObjects_[static_cast<size_t>(index)];
        view->SetIndex(index);
        if (OnListItemClicked) {
            view->SetData(std::any(data));
            view->SetOnListItemClicked(Guarded(&RecyclableListHandler::RelayClick));
        }
        if (instantiated) {
            if (OnListItemCreated) OnListItemCreated(*view);
            view->Initialize(data);
        }
        view->Setup(data);
    }

    void ListItemRemoved(engine::SceneObject& view) override {
        if (auto* item = view.GetComponent<RecyclableListItem<T>>()) item->Removed();
    }

private:
    /// One placeholder per data object: spare ones are kept inactive for a longer list later.
    void SynchronizePlaceholders() {
        const size_t count = dataObjects_.size();
        for (size_t i = 0; i < std::min(count, listItemPlaceholders_.size()); ++i)
            if (listItemPlaceholders_[i]) listItemPlaceholders_[i]->GetSceneObject().SetActive(true);
        while (listItemPlaceholders_.size() < count) CreatePlaceholder();
        for (size_t i = count; i < listItemPlaceholders_.size(); ++i)
            if (listItemPlaceholders_[i]) listItemPlaceholders_[i]->GetSceneObject().SetActive(false);
    }

    void RelayClick(int /*index*/, const std::any& data) {
        if (const T* item = std::any_cast<T>(&data); item && OnListItemClicked) OnListItemClicked(*item);
    }

    std::vector<T> dataObjects_;
};

}  // namespace Tarnwick
