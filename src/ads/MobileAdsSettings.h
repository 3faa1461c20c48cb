#pragma once
// The ads settings asset: per platform, which ad network serves banner, interstitial and reward
// ads, and the configuration of each network. Loaded from the resource store by its class name
// (assets/settings/MobileAdsSettings.json) through the settings-asset singleton; a run may use
// another file instead (UseFile, spindrop --ads-settings FILE).
//
// Desktop and browser builds have neither Android nor iOS: they read the Android values (the
// platform of most phone browsers), so a designer's Android setup is what they show.

#include <optional>
#include <string>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "ui/IBannerAds.h"

namespace Tarnwick {

class MobileAdsSettings : public SingletonScriptableObject<MobileAdsSettings> {
public:
    static constexpr const char* DisabledNetworkId = "None";
    static constexpr const char* AdMobNetworkId = "AdMob";
    static constexpr const char* VantorAdsNetworkId = "VantorAds";
    /// The choices of every network-id field, in this order.
    static const std::vector<std::string>& NetworkIds();

    /// When user consent is required.
    enum class ConsentSetting { NotRequired = 0, RequireOnlyInEEA = 1, RequireAll = 2 };

    /// The network choice of one platform ("None" switches that ad type off).
    struct PlatformSettings {
        std::string bannerNetworkId = DisabledNetworkId;
        std::string interstitialNetworkId = DisabledNetworkId;
        std::string rewardNetworkId = DisabledNetworkId;
    };

    struct AdMobConfig {
        enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, SmartBanner = 4 };
        struct Config {
            std::string appId;
            std::string bannerUnitId, interstitialUnitId, rewardUnitId;
            bool showBannerOnStart = false;
            std::vector<std::string> deviceTestIds;
            BannerSize bannerSize = BannerSize::Banner;
            BannerPosition bannerPosition = BannerPosition::Top;
        };
        Config androidConfig, iosConfig;
        bool isChildDirected = false;  ///< common to both platforms
    };

    struct VantorAdsConfig {
        struct Config {
            std::string gameId;
            std::string bannerPlacement, interstitialPlacement, rewardPlacement;
            bool showBannerOnAppStart = false;
            BannerPosition bannerPosition = BannerPosition::Top;
        };
        Config androidConfig, iosConfig;
        bool enableTestAds = false;
    };

    bool adsEnabled = false;  ///< master switch (false also in an empty asset)
    ConsentSetting consentSetting = ConsentSetting::NotRequired;
    PlatformSettings androidSettings, iosSettings;
    AdMobConfig adMobConfig;
    VantorAdsConfig vantorAdsConfig;
    /// Base URL of the ad network's consent-configuration endpoint (the EEA check asks
    /// BASE/getconfig/pubvendors); https.
    std::string consentEndpoint;
    /// Least game time (seconds) from one full-screen ad to the next interstitial; 0: no limit.
    float minSecondsBetweenInterstitials = 0;
    /// Game time (seconds) after each start of the game before the first interstitial; 0: none.
    float secondsBeforeFirstInterstitial = 0;

    /// The running platform's network choice (the Android one on desktop and browser).
    const PlatformSettings& CurrentPlatformSettings() const;
    bool AreBannerAdsEnabled() const;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    const std::string& SelectedBannerAdNetworkId() const { return CurrentPlatformSettings().bannerNetworkId; }
    const std::string& SelectedInterstitialAdNetworkId() const { return CurrentPlatformSettings().interstitialNetworkId; }
    const std::string& SelectedRewardAdNetworkId() const { return CurrentPlatformSettings().rewardNetworkId; }
    /// The running platform's AdMob configuration.
    const AdMobConfig::Config& AdMob() const;
    /// The running platform's configuration of the second network.
    const VantorAdsConfig::Config& VantorAds() const;

    /// Reads settings from the asset's JSON; none, with `error` naming `fileName` and the key,
    /// when a value is missing its type or out of its range, or a key is unknown.
    static std::optional<MobileAdsSettings> FromJson(const engine::JsonNode& asset, const std::string& fileName, std::string& error);
    /// Makes the settings of the file `path` the instance for this run; false, with `error`,
    /// when the file cannot be read or is malformed.
    static bool UseFile(const std::string& path, std::string& error);

protected:
    /// A malformed asset is an error line naming the key; the settings then stay empty (ads off).
    void ReadSettings(const engine::JsonNode& asset) override;

private:
    template <class T>
    static const T& ReturnPlatformValue(const T& androidValue, const T& iosValue);
};

}  // namespace Tarnwick
