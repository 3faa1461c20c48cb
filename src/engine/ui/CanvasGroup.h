#pragma once
// Group opacity: settings that apply to a UI element and everything below it. Alphas multiply
// down the hierarchy; one non-interactable or non-blocking group anywhere above wins.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;             ///< opacity 0..1, multiplied into every graphic below
    bool interactable = true;    ///< the elements below react to pointer input
    bool blocksRaycasts = true;  ///< the graphics below take pointer hits (false: clicks pass through)

    void DescribeState(StateWriter& out) const override;
};

}  // namespace engine
