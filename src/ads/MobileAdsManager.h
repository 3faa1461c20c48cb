#pragma once
// The one scene component through which the game uses advertising. At start-up it decides
// whether ads may start (the settings switch, ads removed, the user's consent where the consent
// setting needs it; for "require only in EEA" it first asks the ad network's consent endpoint
// whether the user is in the EEA), then creates one network handler per network id chosen for
// banner, interstitial and reward ads, forwards the handlers' events as its own, retries failed
// loads with a growing wait, and keeps the ads-removed flag and the consent status in the save
// file (section "mobile_ads_manager"), written at once when either changes.
//
// It is the banner provider of the screens (IBannerAds::Current) while it is the instance.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdNetworkHandler.h"
#include "ads/AdTypes.h"
#include "ads/InterstitialPacing.h"
#include "ads/MobileAdsSettings.h"
#include "engine/scene/Component.h"
#include "persistence/ISaveable.h"
#include "ui/IBannerAds.h"

namespace Tarnwick {

class MobileAdsManager : public engine::ComponentOf<MobileAdsManager>, public ISaveable, public IBannerAds, public AdFormatEvents {
public:
    MobileAdsManager() = default;
    /// Copies the designer values; the copy is not the instance.
    MobileAdsManager(const MobileAdsManager& other);
    ~MobileAdsManager() override;

    static constexpr const char* LogTag = "MobileAdsManager";

    bool retryLoadIfFailed = true;  ///< after a failed ad load, schedule a reload
    float retryWaitTime = 3;        ///< seconds (game time) before the first reload after a failure
    float maxRetryWaitTime = 60;    ///< the wait doubles after each failure in a row, up to this (seconds)
    float showOpenTimeout = 10;     ///< seconds a full-screen show may take to open before it counts as failed
    bool showConsentPopup = false;  ///< show a consent popup when consent is required and unknown
    std::string consentPopupId;     ///< id of that popup for the popup manager
    /// Base URL of the consent endpoint for the EEA check; empty: the settings' consentEndpoint.
    std::string consentEndpoint;
    /// The start-up decision (EEA check, consent question, handlers, banner) waits for StartUp()
    /// instead of running before the first frame: a new player plays before being asked.
    bool deferStartUp = false;

private:
    /// One ad type's reload after a failed load.
    struct Retry {
        const char* adName;             ///< "banner", "interstitial" or "reward", as the log line writes it
        engine::RoutineHandle routine;  ///< the pending reload, if any
        float nextWait = 0;             ///< seconds the next failure waits; 0: retryWaitTime
    };
    struct BannerAd {
        BannerAdEvents& events;
        Retry retry;
    };
    /// A full-screen ad type: its events, its reload, and the closing callback of the show under way.
    struct FullScreenAd {
        FullScreenAdEvents& events;
        Retry retry;
        AdEvent onClosed;
    };
    BannerAd banner_{bannerEvents, {"banner", {}, 0}};
    FullScreenAd interstitial_{interstitialEvents, {"interstitial", {}, 0}, nullptr};
    FullScreenAd reward_{rewardEvents, {"reward", {}, 0}, nullptr};

public:
    // The events of the three formats come from AdFormatEvents, OnInitialized and OnAdsRemoved
    // from IBannerAds.

    /// The single manager: found in the scene, or created on a new object "MobileAdsManager".
    static MobileAdsManager* Instance();
    /// The single manager if there is one; never creates.
    static MobileAdsManager* Existing();

    bool IsInitialized() const override { return isInstanceInitialized && isAdsInitialized; }
    bool AreAdsEnabled() const;
    bool AreBannerAdsEnabled() const override;
    bool AreInterstitialAdsEnabled() const;
    bool AreRewardAdsEnabled() const;
    bool AdsRemoved() const { return adsRemoved_; }
    ConsentType ConsentStatus() const { return consentStatus_; }

    AdNetworkHandler* BannerAdHandler() const;
    AdNetworkHandler* InterstitialAdHandler() const;
    AdNetworkHandler* RewardAdHandler() const;
    AdNetworkHandler::AdState BannerAdState() const;
    AdNetworkHandler::AdState InterstitialAdState() const;
    AdNetworkHandler::AdState RewardAdState() const;

    void LoadBannerAd();
    void LoadInterstitialAd();
    void LoadRewardAd();
    void ShowBannerAd() override;
    void HideBannerAd() override;
    /// Shows a loaded interstitial when the pacing of the ads settings allows one; `onFinished`
    /// runs once when it closes or fails to show, and is kept only when the show started. True
    /// when it started.
    bool ShowInterstitialAd(AdEvent onFinished);
    void ShowInterstitialAd() { ShowInterstitialAd(nullptr); }
    /// Shows a loaded reward ad; the callbacks are kept only when the show started (closed runs
    /// once when it closes or fails to show). True when it started.
    bool ShowRewardAd(AdEvent onClosedCallback, RewardAdGrantedEvent onRewardGrantedCallback);
    void ShowRewardAd() { ShowRewardAd(nullptr, nullptr); }
    /// 0: non-personalised, 1: personalised (for UI buttons); other values are refused.
    void SetConsentStatus(int consentStatus);
    /// Stores and applies a consent choice and saves it at once. Unknown after ads were
    /// initialised is refused (it would make requests personalised).
    void SetConsentStatus(ConsentType consentStatus);
    /// Whether the user was asked for consent and may change the answer: ads are on, the start-up
    /// decision has been made, consent is required there (inside the EEA or where that is
    /// unknown) and a consent popup is configured.
    bool CanChangeConsent() const;
    /// Opens the consent popup again (a "privacy choices" control); its answer, through
    /// SetConsentStatus, is saved at once and used for every request from then on.
    void ShowConsentChoices();
    /// Turns ads off for good, and saves that at once.
    void RemoveAds();
    float GetBannerHeightInPixels() const override;
    BannerPosition GetBannerPosition() const override;

    std::string SaveId() const override { return "mobile_ads_manager"; }
    SaveMap Save() const override;
    /// Restores the two persistent values; false when the save file has no section for this manager.
    bool LoadSave();

    /// Becomes the instance (or removes itself as a second one), then registers with the save
    /// store and restores.
    void Awake() override;
    /// Starts the interstitial pacing clock, then, unless deferred, StartUp.
    void Start() override;
    /// The start-up decision, once: the EEA check where needed, then InitializeAds.
    void StartUp();
    void OnDestroy() override;

private:
    enum class AdType { Banner = 0, Interstitial = 1, Reward = 2 };

    void InitializeInstance();
    bool RequireUserConsent() const;
    void InitializeAds();
    void CreateAdNetworkHandlers();
    /// The handler of `networkId`, made if there is none yet; none, with `error` set, for an
    /// unknown network id.
    AdNetworkHandler* CreateAdNetworkHandler(const std::string& networkId, std::string& error);
    void SubscribeForwarders(AdType type, AdNetworkHandler& handler);
    /// Raises the manager's events of a full-screen type when the handler raises its own.
    void ForwardFullScreenAd(AdType type, FullScreenAdEvents& from, FullScreenAd& to);
    Retry& RetryOf(AdType type);
    void ScheduleRetry(AdType type);
    engine::Routine RetryLoad(AdType type, float seconds);
    engine::Routine CheckUserLocation();
    engine::Routine ShowOpenTimeout(AdType type, std::uint64_t show);
    void StopRetry(AdType type);
    /// Writes the save file now (consent and removal must not wait for the next pause).
    void SaveNow();
    AdNetworkHandler* HandlerFor(const std::string& networkId) const;
    /// Runs (once) the closing callback of the show of `ad` that has ended.
    void RunClosedCallback(FullScreenAd& ad);

    static inline MobileAdsManager* instance = nullptr;
    bool isInstanceInitialized = false;
    bool isAdsInitialized = false;
    bool locationChecked_ = false;
    bool startUpBegun_ = false;
    bool startUpDecided_ = false;  // InitializeAds has run once (after the EEA check where it runs)
    UserLocation userLocation = UserLocation::Unknown;
    std::map<std::string, std::unique_ptr<AdNetworkHandler>> networkHandlers;
    std::vector<std::string> handlerOrder_;  // network ids in insertion order
    bool hasHandlerMap_ = false;
    RewardAdGrantedEvent onRewardGrantedCallback;
    std::uint64_t showCount_ = 0;
    InterstitialPacing pacing_;
    bool adsRemoved_ = false;
    ConsentType consentStatus_ = ConsentType::Unknown;
};

}  // namespace Tarnwick
