/*
 * Walks from an object up through its parents and folds each enabled CanvasGroup into one state.
 */
#include "engine/ui/UiGroupState.h"

#include "engine/scene/ComponentCast.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void UiGroupState::Include(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* group = ComponentCast<const CanvasGroup>(component.get());
        if (!group || !group->Enabled()) continue;
        // Each alpha is clamped before multiplying, so 1.5 counts as 1 and cannot undo fading
        // above; 0.5 inside 0.5 gives 0.25.
        alpha *= Clamp01(group->alpha);
        interactable = interactable && group->interactable;
        blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
    }
}

UiGroupState UiGroupState::Of(const SceneObject& object) {
    UiGroupState state;
    for (const SceneObject* o = &object; o; o = o->Parent()) state.Include(*o);
    return state;
}

}  // namespace engine
