/*
 * Stacks child rectangles from the top down and remembers the settings and size used, so an
 * unchanged group is skipped at the next check. LayOutNow may first resize the group to
 * ContentHeight, then places the children in sibling order and records the result. LayOut goes
 * through a list of groups forwards and then backwards, which relies on outer groups standing
 * before inner ones, the order CollectGroups yields.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// ContentHeight and LayOutNow both go through here, so the fitted height and the placement agree
// on which children count. Skipped children take up neither height nor spacing.
template <class F> void ForEachLaidOutChild(const SceneObject& object, F&& visit) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.destroyRequested_) continue;
        if (auto* rect = ComponentCast<RectTransform>(&child.GetTransform())) visit(*rect);
    }
}

void CollectGroups(SceneObject& object, std::vector<VerticalLayoutGroup*>& out) {
    if (!object.ActiveSelf()) return;
    for (const auto& component : object.Components())
        if (auto* group = ComponentCast<VerticalLayoutGroup>(component.get()); group && group->Enabled()) out.push_back(group);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (object.ChildHoldsComponents(i)) CollectGroups(object.Child(i), out);
}
}  // namespace

// dirty_ and the laid-out record are left at their initial values, so the copy lays out its own
// children. A new setting has to be added here, in Settings and in CurrentSettings, or copies and
// change detection will miss it.
VerticalLayoutGroup::VerticalLayoutGroup(const VerticalLayoutGroup& other)
    : ComponentOf<VerticalLayoutGroup>(other),
      paddingLeft(other.paddingLeft),
      paddingRight(other.paddingRight),
      paddingTop(other.paddingTop),
      paddingBottom(other.paddingBottom),
      spacing(other.spacing),
      childAlignment(other.childAlignment),
      controlChildWidth(other.controlChildWidth),
      fitHeightToChildren(other.fitHeightToChildren) {}

VerticalLayoutGroup::Settings VerticalLayoutGroup::CurrentSettings() const {
    return {paddingLeft, paddingRight, paddingTop, paddingBottom, spacing, childAlignment, controlChildWidth, fitHeightToChildren};
}

Vector2 VerticalLayoutGroup::OwnSize() const {
    auto* self = ComponentCast<const RectTransform>(&GetTransform());
    if (!self) return {};
    UiRect rect = self->Rect();
    return {rect.width, rect.height};
}

bool VerticalLayoutGroup::NeedsLayout() const {
    // The settings are public fields that can be written without calling SetDirty, so they are
    // compared by value; the size comparison likewise catches a resize that nobody announced.
    return dirty_ || !(CurrentSettings() == laidOutSettings_) || !(OwnSize() == laidOutSize_);
}

float VerticalLayoutGroup::ContentHeight() const {
    float height = paddingTop + paddingBottom;
    int count = 0;
    ForEachLaidOutChild(GetSceneObject(), [&](RectTransform& child) {
        height += child.Height();
        ++count;
    });
    // Spacing lies only between children: three children of 30 with spacing 5 and padding 10 above
    // and below give 20 + 90 + 10 = 120.
    if (count > 1) height += spacing * static_cast<float>(count - 1);
    return height;
}

void VerticalLayoutGroup::LayOutNow() {
    RectTransform& self = RectTransform::Ensure(GetSceneObject());
    if (fitHeightToChildren) self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, ContentHeight());
    float innerWidth = self.Width() - paddingLeft - paddingRight;
    float y = paddingTop;
    ForEachLaidOutChild(GetSceneObject(), [&](RectTransform& child) {
        float height = child.Height();
        float width = controlChildWidth ? innerWidth : child.Width();
        float free = innerWidth - width;
        float x = paddingLeft + (childAlignment == ChildAlignment::Center  ? free * 0.5f
                                 : childAlignment == ChildAlignment::Right ? free
                                                                           : 0);
        // Both anchors sit on the parent's top-left corner, so the size delta set next is the
        // child's full size and positions count from that corner.
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta({width, height});
        Vector2 pivot = child.Pivot();
        // The position is that of the pivot, and y is negative because the stack grows downwards.
        // At y = 10, a child 30 high with pivot.y 0.5 gets -(10 + 15) = -25.
        child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1 - pivot.y))});
        y += height + spacing;
    });
    // Placing the children told this group that they moved: that was this layout.
    dirty_ = false;
    laidOutSettings_ = CurrentSettings();
    // Read after any height fitting, so the group's own resize is not taken for a change at the
    // next check.
    laidOutSize_ = OwnSize();
}

bool VerticalLayoutGroup::LayOutIfNeeded() {
    if (!NeedsLayout()) return false;
    LayOutNow();
    return true;
}

void VerticalLayoutGroup::LayOut(const std::vector<VerticalLayoutGroup*>& groups) {
    // Outer groups first hand their widths down, then inner groups first hand their fitted
    // heights up (a fitted height marks the group above out of date).
    for (VerticalLayoutGroup* group : groups) group->LayOutIfNeeded();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->LayOutIfNeeded();
}

void VerticalLayoutGroup::RebuildNow(SceneObject& root) {
    std::vector<VerticalLayoutGroup*> groups;
    CollectGroups(root, groups);  // in pre-order: outer groups before inner ones
    LayOut(groups);
}

void VerticalLayoutGroup::OnEnable() {
    // The children may have changed while the group was disabled, so the old layout is not relied
    // on.
    SetDirty();
    Engine::Instance().GetService<CanvasSystem>().RegisterLayoutGroup(*this);
}

void VerticalLayoutGroup::OnDisable() {
    // Either lookup may give null, and then there is nothing to unregister from.
    if (Engine* engine = Engine::Current())
        if (CanvasSystem* system = engine->FindService<CanvasSystem>()) system->UnregisterLayoutGroup(*this);
}

}  // namespace engine
