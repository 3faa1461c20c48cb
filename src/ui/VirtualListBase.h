#pragma once
// What the two list handlers share: a long list of rows in a scroll view where only the rows
// in sight hold a view. The scroll view's content (the list container, stacked from the top by
// its vertical layout) holds one empty placeholder "list_item" per row; a row view, when
// present, is its placeholder's only child, a pooled copy of the row template. As the content
// scrolls, views leave the rows that went out of sight and fill the rows that came into it, so
// the views alive are the visible rows, whatever the length of the list.
//
// The container's anchored y is the scroll offset (0 at the top, growing as the content moves
// up); a placeholder's anchored y is its centre, negative downwards from the container's top.
//
// A handler may be dropped while its views, tweens and routines live on: every callback it
// hands out holds a token that knows when the handler is gone and then does nothing.

#include <functional>
#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
class ScrollRect;
class SceneObject;
}  // namespace engine

namespace Tarnwick {

class VirtualListBase {
public:
    VirtualListBase(const VirtualListBase&) = delete;
    VirtualListBase& operator=(const VirtualListBase&) = delete;
    /// Stops listening to the scroll view; callbacks handed out earlier do nothing from now on.
    virtual ~VirtualListBase();

    /// First and last index of the window of rows that may hold views.
    int TopItemIndex() const { return topItemIndex_; }
    int BottomItemIndex() const { return bottomItemIndex_; }
    /// The placeholders, in data order (the recyclable list keeps spare ones, inactive).
    const std::vector<engine::Handle<engine::RectTransform>>& Placeholders() const { return listItemPlaceholders_; }
    /// The row view in placeholder `index`, or nullptr when the row holds none.
    engine::SceneObject* ViewAt(int index) const;
    /// Row views in the window's placeholders now (views live only there).
    int ViewCount() const;
    /// A token that knows when this handler is gone (rows keep one to reach their handler).
    std::weak_ptr<VirtualListBase*> Token() const { return alive_; }

protected:
    /// The pool holder "pool_container" goes under `listContainer`; no placeholder exists yet.
    VirtualListBase(engine::SceneObject& listItemPrefab, engine::RectTransform& listContainer,
                    engine::ScrollRect& listScrollRect);

    /// Rows the window may cover: the data count (recyclable) or the placeholder count (expandable).
    virtual int RowCount() const = 0;
    /// Puts a view into the empty placeholder of row `index`; `onTop` when the window grows upwards.
    virtual void AddListItem(int index, engine::RectTransform& placeholder, bool onTop) = 0;
    /// Told after the view left its placeholder for the pool.
    virtual void ListItemRemoved(engine::SceneObject& view) = 0;

    /// Any change of the scroll position updates the window from now on.
    void SubscribeToScrolling();
    /// A new placeholder at the end of the container, as large as the row template.
    engine::RectTransform& CreatePlaceholder();
    /// Lays the container out now, so that placeholders stand where they will be drawn.
    void LayOutContainer();
    /// Returns the view of `placeholder` (when it holds exactly one) to its pool.
    void RemoveListItem(engine::RectTransform& placeholder);
    /// Removes the view of every placeholder.
    void RemoveAllListItems();
    /// Recycles views that went out of sight and fills rows that came into it; `reset` starts
    /// the window afresh at row 0.
    void UpdateList(bool reset);
    /// Whether any part of row `index` lies inside the viewport.
    bool IsVisible(int index) const;

    /// The row template's size (canvas units).
    engine::Vector2 ListItemSize() const;
    float ViewportHeight() const;
    engine::RectTransform& Placeholder(int index) const { return *listItemPlaceholders_[static_cast<size_t>(index)]; }

    /// `action` wrapped so that it runs only while this handler exists.
    template <class Self, class... Args>
    std::function<void(Args...)> Guarded(void (Self::*action)(Args...)) {
        std::weak_ptr<VirtualListBase*> token = alive_;
        return [token, action](Args... args) {
            if (auto self = token.lock()) (static_cast<Self*>(*self)->*action)(args...);
        };
    }
    /// The handler `token` stood for, or nullptr once it is gone.
    static VirtualListBase* Resolve(const std::weak_ptr<VirtualListBase*>& token) {
        auto self = token.lock();
        return self ? *self : nullptr;
    }

    engine::Handle<engine::SceneObject> listItemPrefab_;
    engine::Handle<engine::RectTransform> listContainer_;
    engine::Handle<engine::ScrollRect> listScrollRect_;
    std::unique_ptr<ObjectPool> listItemPool_;
    std::vector<engine::Handle<engine::RectTransform>> listItemPlaceholders_;
    int topItemIndex_ = 0;
    int bottomItemIndex_ = 0;

private:
    /// Fills rows from `start` in steps of `step` while they are visible; the last visible
    /// index reached, or `start` when that row is not visible.
    int Fill(int start, int step);
    /// Recycles the views of rows that left the viewport at either end of the window.
    void Recycle();
    bool HasView(int index) const;

    std::shared_ptr<VirtualListBase*> alive_;
    engine::SubscriptionId scrollSubscription_ = 0;
};

}  // namespace Tarnwick
