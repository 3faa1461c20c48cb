/*
 * Writes the group's opacity, pointer and raycast settings to a state writer as named fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/io/StateWriter.h"

namespace engine {

void CanvasGroup::DescribeState(StateWriter& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
