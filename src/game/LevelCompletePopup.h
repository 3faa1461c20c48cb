#pragma once
// The panel shown when a level's last maze is empty: the level just completed, the score, and
// how many balls the level added (the line shows only when it added some). Registered with the
// popup manager as "level_complete"; its button ends in Popup::Hide. It may carry a
// DoubleScoreOffer, which it offers while it is up.

#include "engine/scene/Handle.h"
#include "ui/Popup.h"

namespace engine {
class Text;
}

namespace Tarnwick::Spindrop {

class DoubleScoreOffer;

class LevelCompletePopup : public engine::ComponentOf<LevelCompletePopup, Popup> {
public:
    engine::Handle<engine::Text> levelNumberText;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Text> ballIncreaseText;
    engine::Handle<DoubleScoreOffer> doubleScoreOffer;  ///< none: no reward is offered

    /// `inData`: three 32-bit integers, the level number, the score and the balls added.
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnHiding() override;
    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace Tarnwick::Spindrop
