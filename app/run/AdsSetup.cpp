/*
 * Chooses the ads source and settings for a run, adds the ads manager to the scene, and reports
 * what an ad or its questions have on screen. InstallAds runs before the game scene is built and
 * AddAdsManager after it, because the latter looks for the scene's LevelProgress. AdsButton and
 * FullScreenAdShowing ask whichever SDK is installed at the time of the call.
 */
#include "run/AdsSetup.h"

#include <memory>

#include "screens/ConsentPopup.h"
#include "run/GameScene.h"
#include "ads/MobileAdsManager.h"
#include "ads/MobileAdsSettings.h"
#include "engine/ads/HostAdsSdk.h"
#include "engine/ads/SimulatedAdsSdk.h"
#include "engine/scene/SceneObject.h"
#include "game/GameManager.h"
#include "game/LevelProgress.h"

namespace Tarnwick::Spindrop {

namespace {

// Null when no SDK is installed or when it is another kind, so callers must test the result.
engine::ads::SimulatedAdsSdk* SimulatedSdk() {
    return dynamic_cast<engine::ads::SimulatedAdsSdk*>(engine::ads::InstalledSdk());
}

}  // namespace

bool InstallAds(engine::Engine& engine, const Options& options, std::string& error) {
    // The settings file is picked before the settings are read, so the copy below starts from its
    // values.
    if (!options.adsSettingsFile.empty() && !MobileAdsSettings::UseFile(options.adsSettingsFile, error)) return false;
    // A working copy: the host and none cases change it and install it at the end, while the test
    // case returns early and leaves the settings as loaded.
    MobileAdsSettings settings = MobileAdsSettings::Instance();
    switch (options.ads.value_or(AdsSource::Test)) {
        case AdsSource::Test: {
            const std::string networkFile =
                options.adNetworkFile.empty() ? engine::ads::SimulatedAdNetwork::DefaultFile() : options.adNetworkFile;
            std::optional<engine::ads::SimulatedAdNetwork> network = engine::ads::SimulatedAdNetwork::Load(networkFile, error);
            if (!network) return false;
            engine.SetService<engine::ads::MobileAdsSdk>(std::make_unique<engine::ads::SimulatedAdsSdk>(std::move(*network)));
            return true;
        }
        case AdsSource::Host:
            if (!engine::ads::InstalledSdk()) {
                error = "the host page's ads were asked for, but no ads SDK is installed";
                return false;
            }
            // The host asks for consent itself and has no banners: no consent question, no EEA check.
            settings.consentSetting = MobileAdsSettings::ConsentSetting::NotRequired;
            settings.androidSettings.bannerNetworkId = settings.iosSettings.bannerNetworkId = MobileAdsSettings::DisabledNetworkId;
            break;
        case AdsSource::None:
            settings.adsEnabled = false;  // nothing to ask consent for, nor any network to ask
            settings.consentSetting = MobileAdsSettings::ConsentSetting::NotRequired;
            break;
    }
    MobileAdsSettings::SetInstance(std::make_unique<MobileAdsSettings>(std::move(settings)));
    return true;
}

MobileAdsManager& AddAdsManager(engine::Engine& engine, const Options& options, GameManager* playFirst) {
    engine::SceneObject& o = engine.GetScene().CreateObject("MobileAdsManager");
    o.SetActive(false);  // designer values first
    auto& ads = o.AddComponent<MobileAdsManager>();
    ads.showConsentPopup = true;
    ads.consentPopupId = ConsentPopup::Id;
    ads.consentEndpoint = options.consentEndpoint;
    const LevelProgress* progress = engine.GetScene().FindObjectOfType<LevelProgress>(true);
    // Start-up is put off only when there is a game to wait for and a progress object that shows
    // no completed level.
    if (playFirst && progress && !progress->AnyCompleted()) {
        ads.deferStartUp = true;
        // The event can fire after the manager is gone, so the callback holds a handle and looks
        // it up on each call.
        engine::Handle<MobileAdsManager> handle(ads);
        playFirst->LevelCompleted.Add([handle] {
            if (MobileAdsManager* manager = handle.Get()) manager->StartUp();  // once; later calls do nothing
        });
    }
    o.SetActive(true);
    return ads;
}

bool AdsButton(engine::Vector2& pixels) {
    // A finished ad's close control comes before the consent popup's button, so a caller tapping
    // the result clears the ad first.
    if (engine::ads::SimulatedAdsSdk* sdk = SimulatedSdk())
        if (std::optional<engine::Vector2> close = sdk->FinishedAdCloseControl()) {
            pixels = *close;
            return true;
        }
    return PopupButton("panel/non-personalised-button", pixels);
}

bool FullScreenAdShowing() {
    // The host SDK answers for itself; otherwise the simulated one is asked, and with neither
    // installed the answer is false.
    if (auto* host = dynamic_cast<engine::ads::HostAdsSdk*>(engine::ads::InstalledSdk())) return host->IsAdBreakShowing();
    engine::ads::SimulatedAdsSdk* sdk = SimulatedSdk();
    return sdk && sdk->IsFullScreenAdShowing();
}

}  // namespace Tarnwick::Spindrop
