/*
 * Fills the panel's texts from three integers each time it is about to show, and ties the
 * double-score offer to the panel's visibility: made in OnShowing, withdrawn in OnHiding before
 * the base class hides.
 */
#include "game/LevelCompletePopup.h"

#include <cstdint>
#include <string>

#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/DoubleScoreOffer.h"

namespace Tarnwick::Spindrop {

void LevelCompletePopup::OnShowing(const std::optional<PopupData>& inData) {
    Popup::OnShowing(inData);
    std::int32_t level = PopupInt(inData, 0), score = PopupInt(inData, 1), extra = PopupInt(inData, 2);
    if (engine::Text* t = levelNumberText.Get()) t->SetText("LEVEL " + std::to_string(level));
    if (engine::Text* t = scoreText.Get()) t->SetText("SCORE:  " + std::to_string(score));
    if (engine::Text* t = ballIncreaseText.Get()) {
        // Set on both paths, so a line hidden by a level that added no balls comes back for one
        // that did: 0 hides it, 2 shows "+2 BALLS!".
        t->GetSceneObject().SetActive(extra > 0);
        t->SetText("+" + std::to_string(extra) + " BALLS!");
    }
    if (DoubleScoreOffer* offer = doubleScoreOffer.Get()) offer->Offer();
}

void LevelCompletePopup::OnHiding() {
    if (DoubleScoreOffer* offer = doubleScoreOffer.Get()) offer->Withdraw();
    Popup::OnHiding();
}

void LevelCompletePopup::RemapReferences(const engine::CopyMap& map) {
    Popup::RemapReferences(map);
    levelNumberText = map.Remap(levelNumberText);
    scoreText = map.Remap(scoreText);
    ballIncreaseText = map.Remap(ballIncreaseText);
    doubleScoreOffer = map.Remap(doubleScoreOffer);
}

}  // namespace Tarnwick::Spindrop
