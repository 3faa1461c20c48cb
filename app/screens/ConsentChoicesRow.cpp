/*
 * Polls the ads manager each frame but acts only when the answer differs from shown_, toggling the
 * row and shifting what lies below it.
 */
#include "screens/ConsentChoicesRow.h"

#include "ads/MobileAdsManager.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Spindrop {

void ConsentChoicesRow::Update() {
    const MobileAdsManager* ads = MobileAdsManager::Existing();
    const bool wanted = ads && ads->CanChangeConsent();
    if (wanted == shown_) return;
    shown_ = wanted;
    if (engine::SceneObject* o = row.Get()) o->SetActive(wanted);
    // The shift is relative, so it must run once per change: with height 120, hiding adds 120 and
    // showing subtracts it.
    for (const auto& handle : below)
        if (engine::RectTransform* rect = handle.Get())
            rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{0, wanted ? -height : height});
}

void ConsentChoicesRow::RemapReferences(const engine::CopyMap& map) {
    row = map.Remap(row);
    for (auto& handle : below) handle = map.Remap(handle);
}

}  // namespace Tarnwick::Spindrop
