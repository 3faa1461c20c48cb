#pragma once
// The combined effect of the group-opacity components above a UI element.

#include "engine/base/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

struct UiGroupState {
    float alpha = 1;              ///< product of the group alphas
    bool interactable = true;     ///< no group above is non-interactable
    bool blocksRaycasts = true;   ///< no group above lets the pointer through

    /// Folds in the enabled groups on one object.
    void Include(const SceneObject& object);
    /// The state at `object`: its own groups and those of all its ancestors.
    static UiGroupState Of(const SceneObject& object);
};

}  // namespace engine
