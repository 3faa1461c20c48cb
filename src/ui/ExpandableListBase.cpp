#include "ui/ExpandableListBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CoroutineStarter.h"
#include "engine/base/Log.h"
#include "engine/scene/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UIAnimation.h"

namespace Tarnwick {

ExpandableListBase::ExpandableListBase(engine::SceneObject& listItemPrefab, engine::RectTransform& listContainer,
                                       engine::ScrollRect& listScrollRect, float expandAnimDuration)
    : VirtualListBase(listItemPrefab, listContainer, listScrollRect), expandAnimDuration_(expandAnimDuration) {}

ExpandableListBase::~ExpandableListBase() {
    if (engine::ScrollRect* scroll = listScrollRect_.Get(); scroll && isExpandingOrCollapsing_) scroll->SetEnabled(true);
}

void ExpandableListBase::ResetList() {
    if (!listContainer_) return;
    listContainer_->SetAnchoredPosition({0, 0});
    RemoveAllListItems();
    // The row that was expanded shrinks back with the rest: no row is expanded after a reset.
    if (expandedItemIndex_ >= 0 && expandedItemIndex_ < RowCount())
        Placeholder(expandedItemIndex_).SetSizeDelta({Placeholder(expandedItemIndex_).SizeDelta().x, ListItemSize().y});
    LayOutContainer();
    expandedItemIndex_ = -1;
    UpdateList(true);
}

void ExpandableListBase::SizePlaceholder(int index, engine::RectTransform& placeholder, bool onTop) {
    float height = index == expandedItemIndex_ ? expandedHeight_ : ListItemSize().y;
    if (onTop) {
        engine::Vector2 c = listContainer_->AnchoredPosition();
        listContainer_->SetAnchoredPosition({c.x, c.y + height - placeholder.Height()});
    }
    placeholder.SetSizeDelta({placeholder.SizeDelta().x, height});
    // Rows keep their height while the list only scrolls: then there is nothing to lay out,
    // and a walk over every placeholder would cost a long list dearly on each row shown.
    auto* layout = listContainer_->GetSceneObject().GetComponent<engine::VerticalLayoutGroup>();
    if (!layout || layout->NeedsLayout()) LayOutContainer();
}

void ExpandableListBase::StretchOverPlaceholder(engine::SceneObject& view) {
    auto& rect = engine::RectTransform::Ensure(view);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

UIAnimation& ExpandableListBase::HeightTween(engine::RectTransform& placeholder, float height) {
    UIAnimation& tween = UIAnimation::Height(placeholder, placeholder.Height(), height, expandAnimDuration_);
    // The factory hands back a live tween of this placeholder when there is one (the row is
    // expanded again while it still shrinks): its callbacks belong to the move it replaces.
    tween.OnAnimationFinished().Clear();
    tween.style = UIAnimation::Style::EaseOut;
    tween.startOnFirstFrame = true;
    return tween;
}

void ExpandableListBase::ExpandListItem(int index, float extraHeight) {
    if (isExpandingOrCollapsing_) return;
    if (index < 0 || index >= RowCount()) {
        engine::Log::Warning("ExpandableListHandler", "ExpandListItem: there is no row " + std::to_string(index) + " in a list of " +
                             std::to_string(RowCount()) + " rows");
        return;
    }
    if (expandedItemIndex_ != -1) CollapseListItem(expandedItemIndex_, true);
    isExpandingOrCollapsing_ = true;
    engine::RectTransform& p = Placeholder(index);
    const float height = ListItemSize().y + extraHeight;
    ScrollToMiddle(p, height, index);
    expandedItemIndex_ = index;
    expandedHeight_ = height;
    UIAnimation& tween = HeightTween(p, height);
    HoldScrollingUntilFinished(tween);
    tween.Play();
    CoroutineStarter::Start(FollowUp(Token()));
    if (engine::SceneObject* view = ViewAt(index)) SetViewExpanded(*view, true);
}

void ExpandableListBase::CollapseListItem(int index, bool isExpandingNewItem) {
    if (isExpandingOrCollapsing_ || index != expandedItemIndex_ || index < 0 || index >= RowCount()) return;
    isExpandingOrCollapsing_ = true;
    engine::RectTransform& p = Placeholder(index);
    UIAnimation& tween = HeightTween(p, ListItemSize().y);
    tween.OnAnimationFinished().Add(Guarded(&ExpandableListBase::CollapseFinished));
    if (!isExpandingNewItem) {
        ScrollToMiddle(p, ListItemSize().y, index);
        expandedItemIndex_ = -1;
        HoldScrollingUntilFinished(tween);
        CoroutineStarter::Start(FollowUp(Token()));
    }
    tween.Play();
    if (engine::SceneObject* view = ViewAt(index)) SetViewExpanded(*view, false);
}

void ExpandableListBase::HoldScrollingUntilFinished(UIAnimation& tween) {
    if (engine::ScrollRect* scroll = listScrollRect_.Get()) {
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
    tween.OnAnimationFinished().Add(Guarded(&ExpandableListBase::Finished));
}

void ExpandableListBase::Finished(engine::SceneObject&) {
    if (engine::ScrollRect* scroll = listScrollRect_.Get()) scroll->SetEnabled(true);
    isExpandingOrCollapsing_ = false;
}

void ExpandableListBase::CollapseFinished(engine::SceneObject& animated) {
    if (animated.ChildCount() == 1) ViewCollapsed(animated.Child(0));
}

void ExpandableListBase::ScrollToMiddle(engine::RectTransform& placeholder, float height, int index) {
    const float templateHeight = ListItemSize().y;
    const float c = listContainer_->AnchoredPosition().y, vh = ViewportHeight();
    const bool rowExpanded = expandedItemIndex_ != -1;
    const float shrink = rowExpanded ? expandedHeight_ - templateHeight : 0;  // of the row expanded now
    // From the content's top to the row's top, once a row above has shrunk.
    float top = -(placeholder.AnchoredPosition().y + placeholder.Height() / 2);
    if (rowExpanded && expandedItemIndex_ < index) top -= shrink;
    float g = height > vh ? top - c : top + height / 2 - (c + vh / 2);
    if (g > 0) {
        // The content's height once both moves are done: the expanded row shrunk, this row at
        // `height` (the same row, when it is the one that shrinks or grows again).
        float length = listContainer_->Height() - shrink + (height - templateHeight);
        g = std::min(g, length - c - vh);
    }
    if (g < 0 && std::fabs(g) > c) g = -c;
    UIAnimation& scroll = UIAnimation::PositionY(*listContainer_, c, c + g, expandAnimDuration_);
    scroll.style = UIAnimation::Style::EaseOut;
    scroll.startOnFirstFrame = true;
    scroll.Play();
}

engine::Routine ExpandableListBase::FollowUp(std::weak_ptr<VirtualListBase*> token) {
    for (;;) {
        auto* self = static_cast<ExpandableListBase*>(Resolve(token));
        if (!self || !self->isExpandingOrCollapsing_) co_return;
        self->LayOutContainer();
        co_await engine::WaitEndOfFrame();
        if (auto* after = static_cast<ExpandableListBase*>(Resolve(token))) after->UpdateList(false);
    }
}

}  // namespace Tarnwick
