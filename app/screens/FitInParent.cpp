/*
 * Each frame the element is scaled by the tighter of two ratios, the parent's width and height
 * less the margins over its own, held between 0.1 and 1.
 */
#include "screens/FitInParent.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Spindrop {

void FitInParent::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::SceneObject* parent = GetSceneObject().Parent();
    auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect || rect->Width() <= 0 || rect->Height() <= 0) return;
    // An element of 1000x1600 in a parent of 1080x1000 with margin 40 gets min(1000/1000,
    // 920/1600) = 0.575. The zero-size return above keeps the division valid.
    float room = std::min((parentRect->Width() - 2 * margin) / rect->Width(), (parentRect->Height() - 2 * margin) / rect->Height());
    float scale = std::clamp(room, 0.1f, 1.0f);
    if (rect->LocalScale().x != scale) rect->SetLocalScale({scale, scale, 1});
}

}  // namespace Tarnwick::Spindrop
