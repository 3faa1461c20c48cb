#pragma once
// Group opacity of a UI subtree: one alpha and two input switches that apply to the object and
// all its children. For now plain data that pools and effects set; the UI layer reads it when
// drawing and when routing pointer input.

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;              ///< opacity multiplied into the subtree, 0 (invisible) to 1 (opaque)
    bool interactable = true;     ///< whether buttons and other widgets of the subtree react to input
    bool blocksRaycasts = true;   ///< whether the subtree catches pointer input (false: it passes through)

    void DescribeState(StateWriter& out) const override;
};

}  // namespace engine
