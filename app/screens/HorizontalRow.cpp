/*
 * Measures the active children first, then places them from left to right about the row's centre,
 * each frame, so a child added, removed or hidden is taken into account without a call.
 */
#include "screens/HorizontalRow.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Spindrop {

void HorizontalRow::LateUpdate() {
    std::vector<engine::RectTransform*> items;
    const engine::SceneObject& row = GetSceneObject();
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (row.Child(i).ActiveSelf())
            if (auto* rect = row.Child(i).GetComponent<engine::RectTransform>()) items.push_back(rect);
    float width = 0;
    for (auto* rect : items) width += rect->SizeDelta().x;
    // The empty case is separate because size() - 1 on an unsigned zero would wrap to a huge
    // number.
    width += spacing * static_cast<float>(items.empty() ? 0 : items.size() - 1);
    // Three items 40 wide with spacing 10 make 140, so x starts at -70 and the centres fall at
    // -50, 0 and 50.
    float x = -width * 0.5f;
    for (auto* rect : items) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({x + rect->SizeDelta().x * 0.5f, 0});
        x += rect->SizeDelta().x + spacing;
    }
}

}  // namespace Tarnwick::Spindrop
