// The consent answer changed from the settings popup, as a player changes it: the shipped game
// with its ads manager, the EEA check answered by a local server, taps on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "AdsSetup.h"
#include "GameConfig.h"
#include "GameScene.h"
#include "ads/MobileAdsManager.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {
namespace {

class PrivacyChoices {
public:
    /// The game past its first level, with no consent answer yet, and the EEA check answering `eeaAnswer`.
    explicit PrivacyChoices(const std::string& eeaAnswer) : eea({200, eeaAnswer}) {
        engine::PersistentData::SetDirectory(data.Path());
        std::ofstream(data.Path() + "/save.json")
            << R"({"game":{"activeLevelIndex":1,"activeLevelObjIndex":0,"numSpheresTotal":15,"numSpheresOut":0,"score":15,"numLevelsLeftTillBallIncrease":9}})";
        GameConfig config;
        std::string error;
        EXPECT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
        Options options;
        options.consentEndpoint = eea.Url("");
        EXPECT_TRUE(InstallAds(engine, options, error)) << error;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.GetService<engine::Screen>().SetSize(540, 960);
        ComposeGameScene(engine, config);
        ads = &AddAdsManager(engine, options);
    }
    ~PrivacyChoices() { engine::PersistentData::SetDirectory(""); }

    void Run(double seconds) {
        for (double end = engine.Time().realTime + seconds; engine.Time().realTime < end;) {
            engine.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the network's thread and the EEA check answer meanwhile
        }
    }
    void Tap(const std::string& path) {
        engine::SceneObject* o = engine.GetScene().Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->ActiveInHierarchy()) << path;
        auto* rect = o->GetComponent<engine::RectTransform>();
        engine::Vector2 at = rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr);
        engine::Input& input = engine.GetService<engine::Input>();
        input.InjectMouseMove(at);
        input.InjectMouseButton(0, true);
        engine.RunFrame();
        input.InjectMouseButton(0, false);
        engine.RunFrame();
        Run(0.6);  // popups settle
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = engine.GetScene().Find(path);
        return o && o->ActiveInHierarchy();
    }
    bool ConsentPopupUp() {
        for (const auto& popup : PopupManager::Instance()->ActivePopups())
            if (popup && popup->IsShowing() && popup->GetSceneObject().Name() == "consent-popup") return true;
        return false;
    }
    std::string Saved() { return engine::Files::Read(data.Path() + "/save.json").value_or(""); }
    bool LastRequestNonPersonalised() {
        auto* sdk = dynamic_cast<engine::ads::SimulatedAdsSdk*>(engine::ads::InstalledSdk());
        auto request = sdk ? sdk->LastRequest() : std::nullopt;
        return request && request->extras.count("npa") && request->extras.at("npa") == "1";
    }

    testsupport::TempDirectory data;
    testsupport::LocalHttpServer eea;
    engine::Engine engine;
    MobileAdsManager* ads = nullptr;
};

const char* kRow = "hud/settings-popup/fit/panel/privacy-choices";

TEST(PrivacyChoicesTest, WhereConsentWasAskedSettingsReopenTheQuestionAndTheNewAnswerRulesFromThen) {
    PrivacyChoices game(R"({"is_request_in_eea_or_unknown": true})");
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
    PrivacyChoices game(R"({"is_request_in_eea_or_unknown": false})");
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
