/*
 * Keeps the index window from topItemIndex_ to bottomItemIndex_ in step with the scroll offset.
 * UpdateList lets Recycle shrink the window from both ends, then Fill grow it again; both judge
 * rows by IsVisible, which reads placeholder positions, so new placeholders need LayOutContainer
 * before an update. Derived handlers supply the row count and put views in, and are told when one
 * is taken out.
 */
#include "ui/VirtualListBase.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Tarnwick {

namespace {
/// A part of a row this thin (canvas units) does not count as in sight.
constexpr float kSliver = 0.01f;
}  // namespace

VirtualListBase::VirtualListBase(engine::SceneObject& listItemPrefab, engine::RectTransform& listContainer,
                                 engine::ScrollRect& listScrollRect)
    : listItemPrefab_(listItemPrefab),
      listContainer_(listContainer),
      listScrollRect_(listScrollRect),
      alive_(std::make_shared<VirtualListBase*>(this)) {
    engine::SceneObject& holder = ObjectPool::CreatePoolContainer(&listContainer.GetSceneObject(), "pool_container");
    listItemPool_ = std::make_unique<ObjectPool>(listItemPrefab, 0, &holder, PoolBehaviour::SceneObject);
}

VirtualListBase::~VirtualListBase() {
    // Expires every token first. The derived part is already destroyed at this point, so no
    // callback may reach the virtual functions any more.
    alive_.reset();
    if (engine::ScrollRect* scroll = listScrollRect_.Get(); scroll && scrollSubscription_)
        scroll->OnValueChanged().Remove(scrollSubscription_);
}

void VirtualListBase::SubscribeToScrolling() {
    if (!listScrollRect_) return;
    // The callback captures the token instead of `this`, so it can outlive the handler. Subscribe
    // once per handler: only the latest subscription id is kept for the destructor to remove.
    std::weak_ptr<VirtualListBase*> token = alive_;
    scrollSubscription_ = listScrollRect_->OnValueChanged().Add([token](engine::Vector2) {
        if (VirtualListBase* self = Resolve(token)) self->UpdateList(false);
    });
}

engine::RectTransform& VirtualListBase::CreatePlaceholder() {
    engine::SceneObject& o = engine::Engine::Instance().GetScene().CreateObject("list_item");
    o.SetParent(&listContainer_->GetSceneObject(), false);
    auto& rect = o.ReplaceTransform<engine::RectTransform>();
    // Sized before any view exists, so the container gets its full scroll height from empty rows.
    rect.SetSizeDelta(ListItemSize());
    listItemPlaceholders_.emplace_back(rect);
    return rect;
}

void VirtualListBase::LayOutContainer() {
    if (listContainer_) engine::VerticalLayoutGroup::RebuildNow(listContainer_->GetSceneObject());
}

engine::SceneObject* VirtualListBase::ViewAt(int index) const {
    if (index < 0 || index >= static_cast<int>(listItemPlaceholders_.size())) return nullptr;
    engine::RectTransform* p = listItemPlaceholders_[static_cast<size_t>(index)].Get();
    return p && p->GetSceneObject().ChildCount() == 1 ? &p->GetSceneObject().Child(0) : nullptr;
}

bool VirtualListBase::HasView(int index) const { return ViewAt(index) != nullptr; }

int VirtualListBase::ViewCount() const {
    int count = 0;
    for (int i = topItemIndex_; i <= bottomItemIndex_; ++i) count += HasView(i) ? 1 : 0;
    return count;
}

void VirtualListBase::RemoveListItem(engine::RectTransform& placeholder) {
    engine::SceneObject& p = placeholder.GetSceneObject();
    if (p.ChildCount() != 1) return;
    // Taken before the return to the pool, after which the placeholder no longer holds the view.
    engine::SceneObject& view = p.Child(0);
    ObjectPool::ReturnObjectToPool(view);
    ListItemRemoved(view);
}

void VirtualListBase::RemoveAllListItems() {
    for (auto& placeholder : listItemPlaceholders_)
        if (placeholder) RemoveListItem(*placeholder);
}

engine::Vector2 VirtualListBase::ListItemSize() const {
    if (!listItemPrefab_) return {};
    auto* rect = listItemPrefab_->GetComponent<engine::RectTransform>();
    return rect ? rect->SizeDelta() : engine::Vector2{};
}

float VirtualListBase::ViewportHeight() const { return listScrollRect_ ? listScrollRect_->ViewRect().Height() : 0; }

// Needs a live container and a valid index; UpdateList and Fill check them first. A row 100 high
// with its centre at -350 spans depths 300 to 400: at offset 320 with a viewport of 200 it is in
// sight, at offset 400 it is not.
bool VirtualListBase::IsVisible(int index) const {
    const engine::RectTransform& p = Placeholder(index);
    float py = p.AnchoredPosition().y, ph = p.Height();
    float c = listContainer_->AnchoredPosition().y;
    // Its top above the viewport's bottom, and its bottom below the viewport's top, by more
    // than the rounding of the scroll view's clamping leaves at an end.
    return -ph / 2 - py < c + ViewportHeight() - kSliver && ph / 2 - py > c + kSliver;
}

int VirtualListBase::Fill(int start, int step) {
    int last = start;
    for (int i = start; i >= 0 && i < RowCount() && IsVisible(i); i += step) {
        // Rows that already hold a view are passed over but still extend the window. With rows 100
        // high, a viewport of 250 and offset 0, Fill(0, 1) fills rows 0 to 2 and returns 2.
        if (!HasView(i)) AddListItem(i, Placeholder(i), step < 0);
        last = i;
    }
    return last;
}

void VirtualListBase::Recycle() {
    // Stops at the first row in sight. With rows 100 high, a viewport of 250 and a scroll from 0
    // to 150, window 0..2 loses row 0 here and Fill then adds row 3, giving 1..3.
    for (int i = topItemIndex_; i <= bottomItemIndex_; ++i) {
        if (IsVisible(i)) break;
        if (HasView(i)) {
            RemoveListItem(Placeholder(i));
            ++topItemIndex_;
        }
    }
    for (int i = bottomItemIndex_; i >= topItemIndex_; --i) {
        if (IsVisible(i)) break;
        if (HasView(i)) {
            RemoveListItem(Placeholder(i));
            --bottomItemIndex_;
        }
    }
    if (topItemIndex_ <= bottomItemIndex_) return;
    // The view jumped past every row shown: restart at the first visible row in the direction
    // of the jump.
    const int count = RowCount();
    // After the last row was recycled topItemIndex_ equals the count, which has no placeholder, so
    // bottomItemIndex_ serves as the starting point.
    int i = topItemIndex_ < count ? topItemIndex_ : bottomItemIndex_;
    float offset = listContainer_->AnchoredPosition().y;
    int found = -1;
    // An offset beyond this row's centre means the jump went down. Rows 100 high, window 0..2 and
    // a jump to offset 1000: the search starts at row 3, centre depth 350, and finds row 10, from
    // which Fill grows the window.
    if (offset > -Placeholder(i).AnchoredPosition().y) {
        for (int k = i; k < count && found < 0; ++k)
            if (IsVisible(k)) found = k;
    } else {
        for (int k = i; k >= 0 && found < 0; --k)
            if (IsVisible(k)) found = k;
    }
    if (found >= 0) topItemIndex_ = bottomItemIndex_ = found;
}

void VirtualListBase::UpdateList(bool reset) {
    const int count = RowCount();
    // Must precede the clamps: a count of 0 would give them an upper bound of -1, below the lower
    // one, which std::clamp does not allow.
    if (count == 0 || !listContainer_) {  // nothing to show, and no placeholder to look at
        topItemIndex_ = bottomItemIndex_ = 0;
        return;
    }
    // Moves the window without returning views to the pool; taking off those of the old window is
    // the job of RemoveAllListItems.
    if (reset) {
        topItemIndex_ = 0;
        bottomItemIndex_ = Fill(0, 1);
        return;
    }
    // The window always lies inside the list (a shorter list since the last update included).
    topItemIndex_ = std::clamp(topItemIndex_, 0, count - 1);
    bottomItemIndex_ = std::clamp(bottomItemIndex_, 0, count - 1);
    // Recycling comes first so that the views it returns are in the pool when Fill asks for some.
    Recycle();
    topItemIndex_ = Fill(topItemIndex_, -1);
    bottomItemIndex_ = Fill(bottomItemIndex_, 1);
}

}  // namespace Tarnwick
