/*
 * Writes the group's three settings, under their own names, to a state writer.
 */
#include "engine/CanvasGroup.h"

#include "engine/StateWriter.h"

namespace engine {

void CanvasGroup::DescribeState(StateWriter& out) const {
    out.Field("alpha", alpha);
    out.Field("interactable", interactable);
    out.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
