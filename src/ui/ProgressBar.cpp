/*
 * Defers each width change to the end of the frame through a routine, replacing one still waiting.
 */
#include "ui/ProgressBar.h"

#include "engine/scene/CopyMap.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick {

void ProgressBar::RemapReferences(const engine::CopyMap& map) {
    barFillArea = map.Remap(barFillArea);
    bar = map.Remap(bar);
}

void ProgressBar::SetProgress(float progress) {
    StopRoutine(pending_);  // only the latest progress of a frame counts
    pending_ = StartRoutine(ApplyAtEndOfFrame(progress));
}

engine::Routine ProgressBar::ApplyAtEndOfFrame(float progress) {
    co_await engine::WaitEndOfFrame();
    if (!bar || !barFillArea) co_return;
    // With minSize 60 and a fill area 300 wide, progress 0.5 gives 60 + 240 * 0.5 = 180.
    float width = minSize + (barFillArea->Width() - minSize) * progress;
    bar->SetSizeDelta({width, bar->SizeDelta().y});
}

}  // namespace Tarnwick
