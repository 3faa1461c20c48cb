#pragma once
// The shipped game with its ads manager over the simulated ad network, the EEA check answered by
// a local server, driven by taps on the screen as a player drives it.

#include <fstream>
#include <string>

#include "run/AdsSetup.h"
#include "config/GameConfig.h"
#include "run/GameScene.h"
#include "ads/MobileAdsManager.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/io/Resources.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop::adsgame {

class AdsGame {
public:
    /// The game with the save file `save` (none when empty) and the EEA check answering `eeaAnswer`.
    AdsGame(const std::string& save, const std::string& eeaAnswer) : eea({200, eeaAnswer}) {
        engine::PersistentData::SetDirectory(data.Path());
        if (!save.empty()) std::ofstream(data.Path() + "/save.json") << save;
        GameConfig config;
        std::string error;
        EXPECT_TRUE(LoadGameConfig(engine::Resources::AssetsDirectory() + "/game.json", config, error)) << error;
        Options options;
        options.consentEndpoint = eea.Url("");
        EXPECT_TRUE(InstallAds(engine, options, error)) << error;
        engine.SetFixedDelta(1.0f / 60.0f);
        engine.SetLockstep(true);
        engine.GetService<engine::Screen>().SetSize(540, 960);
        game = &ComposeGameScene(engine, config);
        ads = &AddAdsManager(engine, options, game);
    }
    ~AdsGame() { engine::PersistentData::SetDirectory(""); }

    /// Runs `seconds` of frames at the fixed delta; in lockstep the EEA check and the network answer
    /// in frames, not in wall-clock time, so a loaded machine runs the same game.
    void Run(double seconds) {
        for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) engine.RunFrame();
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
    engine::ads::SimulatedAdsSdk& Sdk() { return *dynamic_cast<engine::ads::SimulatedAdsSdk*>(engine::ads::InstalledSdk()); }
    std::string Saved() { return engine::Files::Read(data.Path() + "/save.json").value_or(""); }
    bool LastRequestNonPersonalised() {
        auto request = Sdk().LastRequest();
        return request && request->extras.count("npa") && request->extras.at("npa") == "1";
    }

    testsupport::TempDirectory data;
    testsupport::LocalHttpServer eea;
    engine::Engine engine;
    GameManager* game = nullptr;
    MobileAdsManager* ads = nullptr;
};

}  // namespace Tarnwick::Spindrop::adsgame
