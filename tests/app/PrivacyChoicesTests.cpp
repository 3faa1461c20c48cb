// The consent answer changed from the settings popup, as a player changes it: the shipped game
// with its ads manager, the EEA check answered by a local server, taps on the screen.
#include <gtest/gtest.h>

#include <string>

#include "AdsGame.h"
#include "engine/ui/Button.h"

namespace Tarnwick::Spindrop {
namespace {

using adsgame::AdsGame;

/// Past its first level, with no consent answer yet.
const char* kPastLevelOne =
    R"({"game":{"activeLevelIndex":1,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,"score":15,"numLevelsLeftTillBallIncrease":9}})";
const char* kRow = "hud/settings-popup/fit/panel/privacy-choices";

TEST(PrivacyChoicesTest, WhereConsentWasAskedSettingsReopenTheQuestionAndTheNewAnswerRulesFromThen) {
    AdsGame game(kPastLevelOne, R"({"is_request_in_eea_or_unknown": true})");
    game.Run(1);
    ASSERT_TRUE(game.ConsentPopupUp());
    game.Tap("hud/consent-popup/panel/non-personalised-button");
    ASSERT_TRUE(game.ads->IsInitialized());
    game.Run(1.5);  // the first ads load
    EXPECT_TRUE(game.LastRequestNonPersonalised());

    game.Tap("hud/home-screen/settings-button");
    EXPECT_TRUE(game.Shown(kRow));
    game.Tap(kRow);
    ASSERT_TRUE(game.ConsentPopupUp()) << "the question again, over the settings";
    game.Tap("hud/consent-popup/panel/personalised-button");
    EXPECT_FALSE(game.ConsentPopupUp());
    EXPECT_NE(game.Saved().find(R"("consent_status":1)"), std::string::npos) << "saved at once: " << game.Saved();

    // The next request is made with the new answer: a rewarded ad skipped, the next one loads.
    ASSERT_TRUE(game.ads->ShowRewardAd(nullptr, nullptr));
    game.Run(0.3);
    engine::SceneObject* skip = game.engine.GetScene().Find("simulated-ads/test-rewarded-ad/close");
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<engine::Button>()->OnClick().Invoke();
    game.Run(1.5);
    EXPECT_EQ(game.ads->RewardAdState(), AdNetworkHandler::AdState::Loaded);
    EXPECT_FALSE(game.LastRequestNonPersonalised());
}

TEST(PrivacyChoicesTest, OutsideTheEeaNobodyWasAskedAndSettingsHaveNoPrivacyChoices) {
    AdsGame game(kPastLevelOne, R"({"is_request_in_eea_or_unknown": false})");
    game.Run(1);
    ASSERT_TRUE(game.ads->IsInitialized());
    EXPECT_FALSE(game.ConsentPopupUp());
    game.Tap("hud/home-screen/settings-button");
    EXPECT_FALSE(game.Shown(kRow));
    // What stood below the row has moved up into its place.
    auto* link = game.engine.GetScene().Find("hud/settings-popup/fit/panel/privacy-link")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(link->AnchoredPosition().y, -530);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
