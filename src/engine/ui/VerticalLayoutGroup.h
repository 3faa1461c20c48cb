#pragma once
// Stacks the active child rectangles of its object from the top down: each child is anchored
// to the top-left corner and placed below the previous one, its height kept. The group can
// stretch the children to its width and fit its own height to them. The canvas system lays
// out, every frame, the groups whose layout is out of date; RebuildNow does it at once.
//
// A layout is out of date once something it reads changed since it was made: a child joined,
// left, moved among its siblings or was switched on or off; a child's size, anchors, pivot or
// place changed; the group's own size or settings changed. Anything else leaves the children
// where they are, so a long list of rows costs nothing while it only scrolls.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup> {
public:
    enum class ChildAlignment { Left, Center, Right };

    VerticalLayoutGroup() = default;
    /// Copies the settings; the copy's layout is out of date.
    VerticalLayoutGroup(const VerticalLayoutGroup& other);

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;  ///< canvas units
    float spacing = 0;  ///< gap between neighbouring children (canvas units)
    /// Horizontal place of children narrower than the group (when their width is not controlled).
    ChildAlignment childAlignment = ChildAlignment::Left;
    /// Make every child as wide as the group minus the side padding.
    bool controlChildWidth = true;
    /// Set the group's own height to its padding plus the stacked children.
    bool fitHeightToChildren = false;

    /// Places the children now.
    void LayOutNow();
    /// Places the children when the layout is out of date; true when it did.
    bool LayOutIfNeeded();
    /// Whether the layout is out of date.
    bool NeedsLayout() const;
    /// Marks the layout out of date (the children and rectangles tell the group themselves).
    void SetDirty() { dirty_ = true; }
    /// Height the stacked children take with padding and spacing (canvas units).
    float ContentHeight() const;
    /// Lays out every enabled group at or below `root` now whose layout is out of date: widths
    /// handed down from outer groups, fitted heights handed up from inner ones.
    static void RebuildNow(SceneObject& root);
    /// The same for `groups`, listed so that every group comes after the groups above it.
    static void LayOut(const std::vector<VerticalLayoutGroup*>& groups);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChildrenChanged() override { SetDirty(); }

private:
    struct Settings {
        float paddingLeft, paddingRight, paddingTop, paddingBottom, spacing;
        ChildAlignment childAlignment;
        bool controlChildWidth, fitHeightToChildren;
        bool operator==(const Settings&) const = default;
    };
    Settings CurrentSettings() const;
    /// The group's own size now (canvas units).
    Vector2 OwnSize() const;

    bool dirty_ = true;
    Settings laidOutSettings_{};  // what the last layout was made with
    Vector2 laidOutSize_;
};

}  // namespace engine
