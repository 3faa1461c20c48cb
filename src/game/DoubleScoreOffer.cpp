/*
 * Drives one reward offer through three flags: offering_ while the popup is up, watching_ while an
 * ad runs, and doubled_ once the score was added. IsOffered joins them with the level score and
 * the ad state, and Update applies the result to the button. A click leads to Watch, and the ad's
 * reward callback to Granted. Offer must run for each new level, since it clears the flags of the
 * last one.
 */
#include "game/DoubleScoreOffer.h"

#include <string>

#include "ads/MobileAdsManager.h"
#include "engine/scene/CopyMap.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

namespace {

bool RewardAdReady() {
    MobileAdsManager* ads = MobileAdsManager::Existing();
    return ads && ads->AreRewardAdsEnabled() && ads->RewardAdState() == AdNetworkHandler::AdState::Loaded;
}

void SetShown(engine::Component* part, bool shown) {
    // Update comes through here every frame, so SetActive is called only when the state changes.
    if (part && part->GetSceneObject().ActiveSelf() != shown) part->GetSceneObject().SetActive(shown);
}

}  // namespace

void DoubleScoreOffer::Awake() {
    engine::Handle<DoubleScoreOffer> self(*this);
    if (engine::Button* b = button.Get())
        b->OnClick().Add([self] {
            if (DoubleScoreOffer* offer = self.Get()) offer->Watch();
        });
}

void DoubleScoreOffer::Offer() {
    offering_ = true;
    watching_ = false;
    doubled_ = false;
    SetShown(doubledText.Get(), false);
    SetShown(button.Get(), IsOffered());
}

void DoubleScoreOffer::Withdraw() {
    offering_ = false;
    SetShown(button.Get(), false);
}

bool DoubleScoreOffer::IsOffered() const {
    const GameManager* g = game.Get();
    return offering_ && !watching_ && !doubled_ && g && g->levelScore() > 0 && RewardAdReady();
}

void DoubleScoreOffer::Update() { SetShown(button.Get(), IsOffered()); }

void DoubleScoreOffer::Watch() {
    // Checked again at the click, as the ad's state may have changed since the button was last
    // updated; it also ensures that an ads manager exists below.
    if (!IsOffered()) return;
    engine::Handle<DoubleScoreOffer> self(*this);
    watching_ = MobileAdsManager::Existing()->ShowRewardAd(
        [self] {
            if (DoubleScoreOffer* offer = self.Get()) offer->watching_ = false;
        },
        [self](const std::string&, double) {
            if (DoubleScoreOffer* offer = self.Get()) offer->Granted();
        });
    SetShown(button.Get(), IsOffered());
}

void DoubleScoreOffer::Granted() {
    GameManager* g = game.Get();
    // AddLevelScoreAgain stands last because it changes the score: it must not run after Withdraw
    // or for a second reward. When it refuses, the popup stays as it is.
    if (!offering_ || doubled_ || !g || !g->AddLevelScoreAgain()) return;
    doubled_ = true;
    if (engine::Text* line = scoreText.Get()) line->SetText("SCORE:  " + std::to_string(g->score()));
    if (engine::Text* line = doubledText.Get()) {
        line->SetText("SCORE DOUBLED!");
        SetShown(line, true);
    }
    SetShown(button.Get(), false);
}

// Points the handles of a copied object at the copied button, texts and game where the map has
// them.
void DoubleScoreOffer::RemapReferences(const engine::CopyMap& map) {
    button = map.Remap(button);
    doubledText = map.Remap(doubledText);
    scoreText = map.Remap(scoreText);
    game = map.Remap(game);
}

}  // namespace Tarnwick::Spindrop
