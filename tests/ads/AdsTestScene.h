#pragma once
// A scene for the ads tests: the engine stepped at a fixed delta, a save store in a temporary
// folder, a popup manager with a "consent" popup, the simulated ads SDK with a given network,
// and the ads settings a test chooses. Network answers arrive on the SDK's own thread, so
// tests step frames until what they wait for has happened.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/io/PersistentData.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace Tarnwick::adstest {

/// A popup that only records that it was opened.
class RecordingPopup : public engine::ComponentOf<RecordingPopup, Popup> {
public:
    int shown = 0;
    void OnShowing(const std::optional<PopupData>& inData) override {
        Popup::OnShowing(inData);
        ++shown;
    }
};

/// Settings with every ad type on AdMob, consent not required, unit ids "banner",
/// "interstitial" and "reward".
inline MobileAdsSettings AllOnAdMob() {
    MobileAdsSettings s;
    s.adsEnabled = true;
    s.androidSettings = {"AdMob", "AdMob", "AdMob"};
    auto& c = s.adMobConfig.androidConfig;
    c.appId = "app";
    c.bannerUnitId = "banner";
    c.interstitialUnitId = "interstitial";
    c.rewardUnitId = "reward";
    c.bannerPosition = BannerPosition::Bottom;
    return s;
}

/// A network that fills everything after a short latency and counts down briefly.
inline engine::ads::SimulatedAdNetwork QuickNetwork() {
    engine::ads::SimulatedAdNetwork n;
    n.defaults.latency = 0.1f;
    n.interstitialCountdown = 0.5f;
    n.rewardedCountdown = 0.5f;
    return n;
}

class AdsScene {
public:
    explicit AdsScene(MobileAdsSettings settings = AllOnAdMob(), engine::ads::SimulatedAdNetwork network = QuickNetwork()) {
        engine::PersistentData::SetDirectory(folder.Path());
        Restart(std::move(settings), std::move(network));
    }
    ~AdsScene() {
        engine.reset();
        engine::PersistentData::SetDirectory("");
    }
    AdsScene(const AdsScene&) = delete;
    AdsScene& operator=(const AdsScene&) = delete;

    /// A new run in the same data folder (the save file stays).
    void Restart(MobileAdsSettings settings, engine::ads::SimulatedAdNetwork network = QuickNetwork()) {
        engine.reset();
        MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>(std::move(settings)));
        engine = std::make_unique<engine::Engine>();
        engine->SetFixedDelta(0.05f);
        sdk = &static_cast<engine::ads::SimulatedAdsSdk&>(
            engine->SetService<engine::ads::MobileAdsSdk>(std::make_unique<engine::ads::SimulatedAdsSdk>(std::move(network))));
        engine::Scene& scene = engine->GetScene();
        saves = &scene.CreateObject("save-manager").AddComponent<SaveManager>();
        engine::SceneObject& popupObject = scene.CreateObject("consent-popup");
        popupObject.SetActive(false);
        consentPopup = &popupObject.AddComponent<RecordingPopup>();
        consentPopup->animDuration = 0;
        engine::SceneObject& popups = scene.CreateObject("popup-manager");
        popups.SetActive(false);
        popups.AddComponent<PopupManager>().popupInfos = {{"consent", engine::Handle<Popup>(*consentPopup)}};
        popups.SetActive(true);
    }

    /// The ads manager, configured by `configure` before it wakes.
    MobileAdsManager& AddManager(const std::function<void(MobileAdsManager&)>& configure = {}) {
        engine::SceneObject& o = engine->GetScene().CreateObject("ads");
        o.SetActive(false);
        auto& ads = o.AddComponent<MobileAdsManager>();
        ads.showConsentPopup = true;
        ads.consentPopupId = "consent";
        if (configure) configure(ads);
        o.SetActive(true);
        return ads;
    }

    /// Steps frames until `done` holds (true) or `maxFrames` have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // the network's thread answers meanwhile
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->RunFrame();
    }
    /// Taps the full-screen ad's close control (the countdown must have run out).
    bool CloseFullScreenAd() {
        if (!RunUntil([&] { return sdk->FinishedAdCloseControl().has_value(); })) return false;
        engine::Vector2 point = *sdk->FinishedAdCloseControl();
        auto& input = engine->GetService<engine::Input>();
        input.InjectMouseMove(point);
        input.InjectMouseButton(0, true);
        engine->RunFrame();
        input.InjectMouseButton(0, false);
        engine->RunFrame();
        return true;
    }

    testsupport::TempDirectory folder;
    std::unique_ptr<engine::Engine> engine;
    engine::ads::SimulatedAdsSdk* sdk = nullptr;
    SaveManager* saves = nullptr;
    RecordingPopup* consentPopup = nullptr;
};

}  // namespace Tarnwick::adstest
