#pragma once
// The level-complete popup's second button: DOUBLE SCORE, with a small play-ad mark. While a
// rewarded ad is loaded it offers one; when the ad grants its reward the completed level scores
// again (the game controller adds it to the HUD and the save) and the popup says so. Hidden when
// ads are removed, nothing is loaded, the level scored nothing or its score was already doubled. The popup calls
// Offer when it shows and Withdraw when it hides.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Tarnwick::Spindrop {

class GameManager;

class DoubleScoreOffer : public engine::ComponentOf<DoubleScoreOffer> {
public:
    engine::Handle<engine::Button> button;   ///< DOUBLE SCORE; its object is shown and hidden
    engine::Handle<engine::Text> doubledText;  ///< the line that says the score was doubled
    engine::Handle<engine::Text> scoreText;    ///< the popup's score line, rewritten with the new score
    engine::Handle<GameManager> game;

    /// The popup is up for a newly completed level.
    void Offer();
    /// The popup goes.
    void Withdraw();
    /// Whether the button is on offer now.
    bool IsOffered() const;

    void Awake() override;
    /// Shows the button while a rewarded ad is loaded (it may load while the popup is up).
    void Update() override;
    void RemapReferences(const engine::CopyMap& map) override;

private:
    void Watch();
    void Granted();
    bool offering_ = false;
    bool watching_ = false;
    bool doubled_ = false;
};

}  // namespace Tarnwick::Spindrop
