/*
 * Turns two ring halves about z so that together they show one progress value, the second starting
 * only once the first is done.
 */
#include "ui/ProgressRing.h"

#include <algorithm>

#include "engine/scene/CopyMap.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick {

namespace {

void TurnAboutZ(engine::RectTransform* half, float degrees) {
    if (!half) return;
    engine::Vector3 euler = half->LocalEulerAngles();
    half->SetLocalEulerAngles({euler.x, euler.y, degrees});
}

}  // namespace

void ProgressRing::SetProgress(float percent) {
    // At 0.75 the halves end at 0 and 90 degrees: 2 * 0.75 clamps to 1, and 2 * 0.25 is 0.5.
    TurnAboutZ(firstHalf.Get(), 180 - 180 * std::clamp(2 * percent, 0.0f, 1.0f));
    TurnAboutZ(secondHalf.Get(), 180 - 180 * std::clamp(2 * (percent - 0.5f), 0.0f, 1.0f));
}

void ProgressRing::RemapReferences(const engine::CopyMap& map) {
    firstHalf = map.Remap(firstHalf);
    secondHalf = map.Remap(secondHalf);
}

}  // namespace Tarnwick
