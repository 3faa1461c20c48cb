#pragma once
// Stacks the active child rectangles of its object from the top down: each child is anchored
// to the top-left corner and placed below the previous one, its height kept. The group can
// stretch the children to its width and fit its own height to them. The canvas system lays
// out every group each frame; RebuildNow does it at once.

#include "engine/scene/Component.h"

namespace engine {

class VerticalLayoutGroup : public ComponentOf<VerticalLayoutGroup> {
public:
    enum class ChildAlignment { Left, Center, Right };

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
    /// Height the stacked children take with padding and spacing (canvas units).
    float ContentHeight() const;
    /// Lays out every enabled group at or below `root` now: widths handed down from outer
    /// groups, fitted heights handed up from inner ones.
    static void RebuildNow(SceneObject& root);
};

}  // namespace engine
