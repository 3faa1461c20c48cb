#pragma once
// The expanding half of ExpandableListHandler, apart from the row type: one row at a time
// grows by a height of its own choosing while the view scrolls it to the middle, and shrinks
// back. While a row grows or shrinks the scroll view stands still and further expand and
// collapse calls are ignored; rows appear and disappear every frame as the heights move.

#include <memory>

#include "ui/VirtualListBase.h"

namespace engine {
class Routine;
}

namespace Tarnwick {

class ExpandableListBase : public VirtualListBase {
public:
    /// Grows row `index` to the template height plus `extraHeight` (canvas units), shrinking
    /// the row expanded before; ignored while busy, and (with a warning) for an index outside the list.
    void ExpandListItem(int index, float extraHeight);
    /// Shrinks row `index` back; ignored while busy or when that row is not the expanded one.
    /// `isExpandingNewItem`: another row grows at the same time and scrolls for both.
    void CollapseListItem(int index, bool isExpandingNewItem);
    /// A scroll view held still for a running move is free again.
    ~ExpandableListBase() override;

    /// True while a row grows or shrinks.
    bool IsExpandingOrCollapsing() const { return isExpandingOrCollapsing_; }
    /// The expanded row, -1 for none.
    int ExpandedItemIndex() const { return expandedItemIndex_; }
    /// Height of the expanded row's placeholder (canvas units).
    float ExpandedHeight() const { return expandedHeight_; }

protected:
    /// `expandAnimDuration`: seconds the height and scroll tweens take.
    ExpandableListBase(engine::SceneObject& listItemPrefab, engine::RectTransform& listContainer,
                       engine::ScrollRect& listScrollRect, float expandAnimDuration);

    int RowCount() const override { return static_cast<int>(listItemPlaceholders_.size()); }
    /// Back to the top, every view refilled, no row expanded.
    void ResetList();
    /// Gives the placeholder of row `index` its height (expanded or not) before a view goes in;
    /// `onTop`: the rows below it stay where they are on screen.
    void SizePlaceholder(int index, engine::RectTransform& placeholder, bool onTop);
    /// Stretches a view over its placeholder.
    static void StretchOverPlaceholder(engine::SceneObject& view);

    /// The row view learns whether it is expanded.
    virtual void SetViewExpanded(engine::SceneObject& view, bool expanded) = 0;
    /// The row view's shrinking has finished.
    virtual void ViewCollapsed(engine::SceneObject& view) = 0;

private:
    /// A height tween of `placeholder` to `height`, free of callbacks an earlier use left on it.
    class UIAnimation& HeightTween(engine::RectTransform& placeholder, float height);
    /// Scrolls so that row `index`, at `height`, ends in the middle of the viewport (its top at
    /// the viewport's top when taller), never past either end of the content.
    void ScrollToMiddle(engine::RectTransform& placeholder, float height, int index);
    /// Holds the scroll view still until the running tween finishes, and keeps the rows in
    /// sight filled meanwhile.
    void HoldScrollingUntilFinished(class UIAnimation& tween);
    void Finished(engine::SceneObject& animated);
    void CollapseFinished(engine::SceneObject& animated);
    static engine::Routine FollowUp(std::weak_ptr<VirtualListBase*> token);

    float expandAnimDuration_;
    int expandedItemIndex_ = -1;
    float expandedHeight_ = 0;
    bool isExpandingOrCollapsing_ = false;
};

}  // namespace Tarnwick
