#include "engine/scene/ComponentCast.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class F> void ForEachLaidOutChild(const SceneObject& object, F&& visit) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.destroyRequested_) continue;
        if (auto* rect = ComponentCast<RectTransform>(&child.GetTransform())) visit(*rect);
    }
}

void CollectGroups(SceneObject& object, std::vector<VerticalLayoutGroup*>& out) {
    if (!object.ActiveSelf()) return;
    for (auto* group : object.GetComponents<VerticalLayoutGroup>())
        if (group->Enabled()) out.push_back(group);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectGroups(object.Child(i), out);
}
}  // namespace

float VerticalLayoutGroup::ContentHeight() const {
    float height = paddingTop + paddingBottom;
    int count = 0;
    ForEachLaidOutChild(GetSceneObject(), [&](RectTransform& child) {
        height += child.Height();
        ++count;
    });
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
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta({width, height});
        Vector2 pivot = child.Pivot();
        child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1 - pivot.y))});
        y += height + spacing;
    });
}

void VerticalLayoutGroup::RebuildNow(SceneObject& root) {
    std::vector<VerticalLayoutGroup*> groups;
    CollectGroups(root, groups);
    // Outer groups first hand their widths down (the list is in pre-order), then inner groups
    // first hand their fitted heights up.
    for (VerticalLayoutGroup* group : groups) group->LayOutNow();
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->LayOutNow();
}

}  // namespace engine
