/*
 * Decides whether ads may run, creates a handler for each selected network and stands between the
 * game and those handlers. Control runs from InitializeInstance, which restores the saved flags,
 * through Start and StartUp, with a location check where consent depends on it, to InitializeAds.
 * Public operations do nothing until that has succeeded, and nothing after removal; otherwise they
 * find the handler by its network id. Handler events come back through forwarders, which also
 * schedule retries, restart the interstitial pacing and run the callbacks kept for the current
 * show.
 */
#include "ads/MobileAdsManager.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ads/AdMobNetworkHandler.h"
#include "ads/UserLocationResponse.h"
#include "ads/VantorAdsNetworkHandler.h"
#include "core/Logger.h"
#include "engine/platform/Http.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "persistence/SaveManager.h"
#include "ui/PopupManager.h"

namespace Tarnwick {

namespace {

void Log(const std::string& message) { Logger::Log(MobileAdsManager::LogTag, message); }
void LogWarning(const std::string& message) { Logger::LogWarning(MobileAdsManager::LogTag, message); }
void LogError(const std::string& message) { Logger::LogError(MobileAdsManager::LogTag, message); }

const MobileAdsSettings& Settings() { return MobileAdsSettings::Instance(); }

/// Game time: it stands still on the home page and while a full-screen ad is up.
double GameTime() { return engine::Engine::Instance().Time().time; }

/// Raises `event` of the manager when the handler raises its own.
void Forward(AdEventList& from, AdEventList& to) {
    // The target is captured by reference and must outlive the source. The callers pass an event
    // of the manager as target and one of a handler it owns as source.
    from.Add([&to] { to.Invoke(); });
}

}  // namespace

// Takes over the configuration only. Handlers, subscribers, pending callbacks and the restored
// consent stay with the original, and the copy has to go through InitializeInstance itself.
MobileAdsManager::MobileAdsManager(const MobileAdsManager& other)
    : ComponentOf(other),
      ISaveable(other),
      IBannerAds(),
      AdFormatEvents(),
      retryLoadIfFailed(other.retryLoadIfFailed),
      retryWaitTime(other.retryWaitTime),
      maxRetryWaitTime(other.maxRetryWaitTime),
      showOpenTimeout(other.showOpenTimeout),
      showConsentPopup(other.showConsentPopup),
      consentPopupId(other.consentPopupId),
      consentEndpoint(other.consentEndpoint),
      deferStartUp(other.deferStartUp) {}

MobileAdsManager::~MobileAdsManager() {
    // The comparison keeps a duplicate that is being destroyed from clearing the pointer to the
    // live instance.
    if (instance == this) instance = nullptr;
}

MobileAdsManager* MobileAdsManager::Existing() { return instance; }

// Finds or creates the manager on demand; the result is null when no engine is running and no
// instance exists yet.
MobileAdsManager* MobileAdsManager::Instance() {
    if (!instance) {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine) return nullptr;
        MobileAdsManager* found = engine->GetScene().FindObjectOfType<MobileAdsManager>();
        if (!found) found = &engine->GetScene().CreateObject("MobileAdsManager").AddComponent<MobileAdsManager>();
        // Called whether or not Awake has already run; the flag inside makes a second call do
        // nothing.
        found->InitializeInstance();
    }
    return instance;
}

// Creation ----------------------------------------------------------------------------------

void MobileAdsManager::InitializeInstance() {
    if (isInstanceInitialized) return;
    if (instance && instance != this) {
        Log("There is already an instance of MobileAdsManager in the scene, destroying second instance now.");
        // The duplicate leaves with isInstanceInitialized still false, so its Start, StartUp and
        // InitializeAds return at once should they still be called. Only the component is handed
        // to Destroy, not its scene object.
        GetSceneObject().GetScene().Destroy(*this);
        return;
    }
    Log("Initializing instance");
    instance = this;
    isInstanceInitialized = true;
    GetSceneObject().GetScene().DontDestroyOnLoad(GetSceneObject());
    IBannerAds::SetCurrent(this);
    // Only the instance is a saveable: a second manager that registered would share the section.
    if (SaveManager* saves = SaveManager::Exists() ? SaveManager::Instance() : nullptr) {
        saves->Register(*this);
        // The saved removal and consent must be in place before StartUp, which decides from them
        // whether to check the location, ask for consent or start no ads at all.
        LoadSave();
    }
}

void MobileAdsManager::Awake() { InitializeInstance(); }

void MobileAdsManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // Cleared only while it still points here, so another banner source set in the meantime stays.
    if (IBannerAds::Current() == this) IBannerAds::SetCurrent(nullptr);
}

// False means there was nothing to restore, and the current flags are left as they are.
bool MobileAdsManager::LoadSave() {
    if (!SaveManager::Exists()) return false;
    engine::JsonNode section = SaveManager::Instance()->LoadSave(*this);
    if (!section) return false;
    adsRemoved_ = section["ads_removed"].AsBool();
    const int consent = section["consent_status"].AsInt();
    // Only 1 and 2 are accepted. Any other number, such as 0 or 7, becomes Unknown, so where
    // consent is required the user is asked again.
    consentStatus_ = consent == 1 || consent == 2 ? static_cast<ConsentType>(consent) : ConsentType::Unknown;
    return true;
}

SaveMap MobileAdsManager::Save() const {
    // The keys must match those LoadSave reads. Consent is written as its enum number,
    // NonPersonalized as 2, so renumbering ConsentType would change the meaning of existing saves.
    return SaveMap{{"ads_removed", adsRemoved_}, {"consent_status", static_cast<std::int64_t>(consentStatus_)}};
}

void MobileAdsManager::SaveNow() {
    // Without a save manager the change lasts for this run only.
    if (SaveManager::Exists()) SaveManager::Instance()->Save();
}

// Start-up decision -------------------------------------------------------------------------

void MobileAdsManager::Start() {
    if (!isInstanceInitialized) return;
    // Set up even when start-up is deferred, so the delay before the first interstitial counts
    // from here and not from a later StartUp.
    pacing_ = InterstitialPacing(Settings().minSecondsBetweenInterstitials, Settings().secondsBeforeFirstInterstitial);
    pacing_.Started(GameTime());
    if (!deferStartUp) StartUp();
}

void MobileAdsManager::StartUp() {
    if (!isInstanceInitialized || startUpBegun_) return;
    // Set before any work, so a second call cannot start another location check while the first is
    // still waiting.
    startUpBegun_ = true;
    // The location matters only while consent is unknown and required in the EEA alone; with a
    // saved choice the request is skipped.
    if (consentStatus_ == ConsentType::Unknown && Settings().consentSetting == MobileAdsSettings::ConsentSetting::RequireOnlyInEEA &&
        !locationChecked_) {
        Log("User consent is unknown and the consent setting is \"require only in EEA\", checking is user is in EEA now...");
        StartRoutine(CheckUserLocation());
        return;
    }
    InitializeAds();
}

// Finds out whether the user is in the EEA, then carries on with start-up. Each path ends in
// InitializeAds: a missing endpoint, a failed request or an unreadable answer only leaves the
// location Unknown, which RequireUserConsent treats as consent required.
engine::Routine MobileAdsManager::CheckUserLocation() {
    locationChecked_ = true;  // at most once per run
    // An endpoint set on the component takes precedence over the one in the settings.
    const std::string base = consentEndpoint.empty() ? Settings().consentEndpoint : consentEndpoint;
    if (base.empty()) {
        Log("Error when checking users location, error: no consent endpoint is set");
        userLocation = UserLocation::Unknown;
    } else {
        // Trailing slashes are dropped from the copy, so a base with or without them joins the
        // path below with a single slash.
        std::string url = base;
        while (!url.empty() && url.back() == '/') url.pop_back();
        auto request = engine::Engine::Instance().GetService<engine::Http>().Get(url + "/getconfig/pubvendors");
        // The routine is suspended here, and the response is read only after it resumes. The
        // request is a local of the routine and so lives across the wait.
        co_await engine::WaitForResponse(request);
        const engine::HttpResponse& response = request->Response();
        if (!response.Succeeded()) {
            Log("Error when checking users location, error: " + response.error);
            userLocation = UserLocation::Unknown;
        } else {
            userLocation = ParseUserLocationResponse(response.body);
            if (userLocation == UserLocation::Unknown) Log("Could not parse response, invalid or unexpected format");
        }
    }
    Log("User location: " + std::string(ToString(userLocation)));
    InitializeAds();
}

bool MobileAdsManager::RequireUserConsent() const {
    switch (Settings().consentSetting) {
        case MobileAdsSettings::ConsentSetting::NotRequired: return false;
        case MobileAdsSettings::ConsentSetting::RequireAll: return true;
        // Only a confirmed NotInEEA lifts the requirement; Unknown counts as inside.
        case MobileAdsSettings::ConsentSetting::RequireOnlyInEEA: return userLocation != UserLocation::NotInEEA;
    }
    // For a setting outside the enumerators, asking for consent is the fallback.
    return true;
}

// Can be entered several times: from start-up, after the location check and from SetConsentStatus.
// The early exits leave isAdsInitialized false, so a consent given later can come through here
// again and start the ads.
void MobileAdsManager::InitializeAds() {
    if (!isInstanceInitialized || isAdsInitialized) return;
    // Set before the exits below, because CanChangeConsent needs to know that the decision was
    // reached, not that ads are running.
    startUpDecided_ = true;
    Log("Initializing ads");
    if (adsRemoved_) return Log("Ads have been removed, ads will not be initialized or requested");
    if (!AreAdsEnabled()) return Log("Ads are not enabled in settings, ads will not be initialized or requested");
    if (RequireUserConsent()) {
        if (consentStatus_ == ConsentType::Unknown) {
            Log("Consent is required and has not been given, ads will not be initialized or requested");
            if (showConsentPopup && PopupManager::Exists()) PopupManager::Instance()->Show(consentPopupId);
            return;
        }
        Log("Consent type is set to: " + std::string(ToString(consentStatus_)));
    }
    CreateAdNetworkHandlers();
    // Set before the event, so OnInitialized listeners can already use the ad operations, which
    // return early while it is false.
    isAdsInitialized = true;
    OnInitialized.Invoke();
}

// Works in two passes. The first creates the handlers and sets their type flags, the second passes
// on consent and initialises. A network selected for both banner and reward thus gets one handler,
// with both flags set before its single Initialize.
void MobileAdsManager::CreateAdNetworkHandlers() {
    networkHandlers.clear();
    handlerOrder_.clear();
    // Must come before the first CreateAdNetworkHandler: HandlerFor answers null while it is
    // false, and a second type on the same network would not find the handler made for the first.
    hasHandlerMap_ = true;
    struct TypeStep {
        AdType type;
        const char* name;
        bool enabled;
        const std::string& networkId;
    };
    const MobileAdsSettings& s = Settings();
    const TypeStep steps[] = {
        {AdType::Banner, "banner", AreBannerAdsEnabled(), s.SelectedBannerAdNetworkId()},
        {AdType::Interstitial, "interstitial", AreInterstitialAdsEnabled(), s.SelectedInterstitialAdNetworkId()},
        {AdType::Reward, "reward", AreRewardAdsEnabled(), s.SelectedRewardAdNetworkId()},
    };
    for (const TypeStep& step : steps) {
        if (!step.enabled) continue;
        std::string error;
        AdNetworkHandler* handler = CreateAdNetworkHandler(step.networkId, error);
        if (!handler) {
            LogError(std::string("Could not create ") + step.name + " AdNetworkHandler: " + error);
            // A type whose network cannot be created is left out, and the remaining types still
            // get their handlers.
            continue;
        }
        if (step.type == AdType::Banner) handler->bannerAdsEnabled = true;
        if (step.type == AdType::Interstitial) handler->interstitialAdsEnabled = true;
        if (step.type == AdType::Reward) handler->rewardAdsEnabled = true;
        // Subscribed before Initialize, so events raised while the network starts up already reach
        // the manager's listeners.
        SubscribeForwarders(step.type, *handler);
    }
    // Walks the ids in creation order, whatever order the map keeps. Each id was stored together
    // with its handler, so at() finds it.
    for (const std::string& id : handlerOrder_) {
        AdNetworkHandler& handler = *networkHandlers.at(id);
        // Before initialisation this only stores the value, which lets the handler build its first
        // requests with the right consent.
        handler.SetConsentStatus(consentStatus_);
        handler.Initialize();
    }
}

// `error` is written only when the result is null. The returned pointer is borrowed;
// networkHandlers owns the handler.
AdNetworkHandler* MobileAdsManager::CreateAdNetworkHandler(const std::string& networkId, std::string& error) {
    if (AdNetworkHandler* existing = HandlerFor(networkId)) return existing;
    std::unique_ptr<AdNetworkHandler> handler;
    if (networkId == MobileAdsSettings::AdMobNetworkId) handler = std::make_unique<AdMobNetworkHandler>();
    else if (networkId == MobileAdsSettings::VantorAdsNetworkId) handler = std::make_unique<VantorAdsNetworkHandler>();
    if (!handler) {
        error = "Unknown ad network id: " + networkId;
        return nullptr;
    }
    AdNetworkHandler* made = handler.get();
    networkHandlers.emplace(networkId, std::move(handler));
    handlerOrder_.push_back(networkId);
    return made;
}

// Connects only the events of the given type, once for each type a handler serves, so a shared
// handler is not subscribed twice for the same events.
void MobileAdsManager::SubscribeForwarders(AdType type, AdNetworkHandler& h) {
    switch (type) {
        case AdType::Banner: {
            BannerAdEvents& from = h.bannerEvents;
            Forward(from.Loading, banner_.events.Loading);
            from.Loaded.Add([this] {
                // A successful load ends the series of growing waits; the next failure starts
                // again from retryWaitTime.
                banner_.retry.nextWait = 0;
                banner_.events.Loaded.Invoke();
            });
            from.FailedToLoad.Add([this] {
                // The retry is scheduled before listeners hear of the failure. A listener that
                // loads a banner itself then cancels it through StopRetry; in the reverse order
                // the retry would be added on top of that load.
                ScheduleRetry(AdType::Banner);
                banner_.events.FailedToLoad.Invoke();
            });
            Forward(from.Shown, banner_.events.Shown);
            Forward(from.Hidden, banner_.events.Hidden);
            return;
        }
        case AdType::Interstitial: return ForwardFullScreenAd(type, h.interstitialEvents, interstitial_);
        case AdType::Reward:
            ForwardFullScreenAd(type, h.rewardEvents, reward_);
            h.OnRewardAdGranted.Add([this](const std::string& rewardId, double rewardAmount) {
                // The callback of this show runs before the general event. RunClosedCallback
                // clears it, so a grant reported after the close reaches only the event's
                // listeners.
                if (onRewardGrantedCallback) onRewardGrantedCallback(rewardId, rewardAmount);
                OnRewardAdGranted.Invoke(rewardId, rewardAmount);
            });
            return;
    }
}

void MobileAdsManager::ForwardFullScreenAd(AdType type, FullScreenAdEvents& from, FullScreenAd& to) {
    Forward(from.Loading, to.events.Loading);
    from.Loaded.Add([&to] {
        to.retry.nextWait = 0;
        to.events.Loaded.Invoke();
    });
    from.FailedToLoad.Add([this, type, &to] {
        ScheduleRetry(type);
        to.events.FailedToLoad.Invoke();
    });
    Forward(from.Showing, to.events.Showing);
    from.Shown.Add([this, &to] {
        pacing_.FullScreenAdShown(GameTime());  // a chosen reward ad counts too: no interstitial right after it
        to.events.Shown.Invoke();
    });
    from.FailedToShow.Add([this, &to] {
        // A show that failed to open ends the same way as a closed one, so whoever waits for the
        // ad to finish goes on in both cases. The callback runs before the event's listeners.
        RunClosedCallback(to);
        to.events.FailedToShow.Invoke();
    });
    from.Closed.Add([this, &to] {
        RunClosedCallback(to);
        to.events.Closed.Invoke();
    });
}

void MobileAdsManager::RunClosedCallback(FullScreenAd& ad) {
    // Taken out before it is called, so it runs at most once, and a callback that starts another
    // show can store a new one without losing it.
    AdEvent callback = std::exchange(ad.onClosed, nullptr);
    // Cleared before the callback below, which may itself start a new reward show with its own
    // grant callback.
    if (&ad == &reward_) onRewardGrantedCallback = nullptr;  // the reward ad's show is over
    if (callback) callback();
}

// Retries -------------------------------------------------------------------------------------

MobileAdsManager::Retry& MobileAdsManager::RetryOf(AdType type) {
    switch (type) {
        case AdType::Banner: return banner_.retry;
        case AdType::Interstitial: return interstitial_.retry;
        case AdType::Reward: return reward_.retry;
    }
    return banner_.retry;
}

void MobileAdsManager::StopRetry(AdType type) {
    engine::RoutineHandle& pending = RetryOf(type).routine;
    if (pending) StopRoutine(pending);
    // Emptied so that a later call does not try to stop the same routine again.
    pending = {};
}

void MobileAdsManager::ScheduleRetry(AdType type) {
    if (!retryLoadIfFailed) return;
    // Keeps at most one retry pending for each type; a new failure replaces the old wait.
    StopRetry(type);
    Retry& retry = RetryOf(type);
    // With retryWaitTime 5 and maxRetryWaitTime 60, failures in a row wait 5, 10, 20, 40, 60 and
    // then 60 each time. A nextWait of 0 marks the start of a series.
    const float wait = retry.nextWait > 0 ? retry.nextWait : std::max(0.0f, retryWaitTime);
    // The doubled wait is held between retryWaitTime and the maximum; a maximum below
    // retryWaitTime counts as retryWaitTime, so the waits then stay constant.
    retry.nextWait = std::min(std::max(wait * 2, retryWaitTime), std::max(maxRetryWaitTime, retryWaitTime));
    std::ostringstream seconds;
    seconds << wait;
    Log("Retrying the " + std::string(retry.adName) + " ad load in " + seconds.str() + " s");
    retry.routine = StartRoutine(RetryLoad(type, wait));
}

engine::Routine MobileAdsManager::RetryLoad(AdType type, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The handle must be emptied first: the load methods below call StopRetry, which would
    // otherwise stop the very routine that is running.
    RetryOf(type).routine = {};
    switch (type) {
        case AdType::Banner:
            // Something else may have loaded a banner during the wait. The check matters most
            // here, since the base handler's LoadBannerAd does not look at the state.
            if (BannerAdState() == AdNetworkHandler::AdState::None) LoadBannerAd();
            break;
        case AdType::Interstitial:
            if (InterstitialAdState() == AdNetworkHandler::AdState::None) LoadInterstitialAd();
            break;
        case AdType::Reward:
            if (RewardAdState() == AdNetworkHandler::AdState::None) LoadRewardAd();
            break;
    }
}

// Handlers and states ---------------------------------------------------------------------------

AdNetworkHandler* MobileAdsManager::HandlerFor(const std::string& networkId) const {
    // Until the handlers are created the answer is null, so the states below read None and the
    // banner falls back to its defaults.
    if (!hasHandlerMap_) return nullptr;
    auto it = networkHandlers.find(networkId);
    return it == networkHandlers.end() ? nullptr : it->second.get();
}

// The handler found here may exist because another type uses the same network; its own enabled
// flag then refuses this type.
AdNetworkHandler* MobileAdsManager::BannerAdHandler() const { return HandlerFor(Settings().SelectedBannerAdNetworkId()); }
AdNetworkHandler* MobileAdsManager::InterstitialAdHandler() const { return HandlerFor(Settings().SelectedInterstitialAdNetworkId()); }
AdNetworkHandler* MobileAdsManager::RewardAdHandler() const { return HandlerFor(Settings().SelectedRewardAdNetworkId()); }

AdNetworkHandler::AdState MobileAdsManager::BannerAdState() const {
    AdNetworkHandler* h = BannerAdHandler();
    return h ? h->BannerAdState() : AdNetworkHandler::AdState::None;
}
AdNetworkHandler::AdState MobileAdsManager::InterstitialAdState() const {
    AdNetworkHandler* h = InterstitialAdHandler();
    return h ? h->InterstitialAdState() : AdNetworkHandler::AdState::None;
}
AdNetworkHandler::AdState MobileAdsManager::RewardAdState() const {
    AdNetworkHandler* h = RewardAdHandler();
    return h ? h->RewardAdState() : AdNetworkHandler::AdState::None;
}

// Removal overrides the settings, and the three checks below all build on this one.
bool MobileAdsManager::AreAdsEnabled() const { return !adsRemoved_ && Settings().adsEnabled; }
bool MobileAdsManager::AreBannerAdsEnabled() const { return AreAdsEnabled() && Settings().AreBannerAdsEnabled(); }
bool MobileAdsManager::AreInterstitialAdsEnabled() const { return AreAdsEnabled() && Settings().AreInterstitialAdsEnabled(); }
bool MobileAdsManager::AreRewardAdsEnabled() const { return AreAdsEnabled() && Settings().AreRewardAdsEnabled(); }

// Public ad operations ----------------------------------------------------------------------------

void MobileAdsManager::LoadBannerAd() {
    if (!isAdsInitialized || adsRemoved_) return;
    AdNetworkHandler* h = BannerAdHandler();
    if (!h) return LogWarning("Banner ads are not enabled");
    // A direct load takes the place of a waiting retry, so the same type is not requested again
    // when the wait runs out. The interstitial and reward loads do the same.
    StopRetry(AdType::Banner);
    h->LoadBannerAd();
}

void MobileAdsManager::LoadInterstitialAd() {
    if (!isAdsInitialized || adsRemoved_) return;
    AdNetworkHandler* h = InterstitialAdHandler();
    if (!h) return LogWarning("Interstitial ads are not enabled");
    StopRetry(AdType::Interstitial);
    h->LoadInterstitialAd();
}

void MobileAdsManager::LoadRewardAd() {
    if (!isAdsInitialized || adsRemoved_) return;
    AdNetworkHandler* h = RewardAdHandler();
    if (!h) return LogWarning("Reward ads are not enabled");
    StopRetry(AdType::Reward);
    h->LoadRewardAd();
}

void MobileAdsManager::ShowBannerAd() {
    if (!isAdsInitialized || adsRemoved_) return;
    AdNetworkHandler* h = BannerAdHandler();
    if (!h) return LogWarning("Banner ads are not enabled");
    h->ShowBannerAd();
}

void MobileAdsManager::HideBannerAd() {
    if (!isAdsInitialized || adsRemoved_) return;
    AdNetworkHandler* h = BannerAdHandler();
    if (!h) return LogWarning("Banner ads are not enabled");
    h->HideBannerAd();
}

// When the result is false, `onFinished` is not kept and will not run, so the caller must carry on
// by itself.
bool MobileAdsManager::ShowInterstitialAd(AdEvent onFinished) {
    if (!isAdsInitialized || adsRemoved_) return false;
    AdNetworkHandler* h = InterstitialAdHandler();
    if (!h) {
        LogWarning("Interstitial ads are not enabled");
        return false;
    }
    // Checked before the handler is asked, so a paced request does not make it start a load
    // either. The time is rounded up for the log: 12.3 s reads as 13.
    if (const double wait = pacing_.SecondsToWait(GameTime()); wait > 0) {
        std::ostringstream seconds;
        seconds << std::ceil(wait);
        Log("Interstitial ad paced: the next one may come in " + seconds.str() + " s of play");
        return false;
    }
    // Kept only for a show that starts: a refused request must not take over the callback of
    // an ad already on screen, nor fire at some later, unrelated close.
    AdEvent previous = std::exchange(interstitial_.onClosed, std::move(onFinished));
    // The new callback is already stored, so a close or failure reported from inside this call
    // finds it.
    const bool shown = h->ShowInterstitialAd();
    if (!shown) {
        // Puts back the callback of an ad that may still be on screen.
        interstitial_.onClosed = std::move(previous);
        return false;
    }
    // Each started show takes the next number, which lets its watch tell whether another show has
    // started since.
    StartRoutine(ShowOpenTimeout(AdType::Interstitial, ++showCount_));
    return true;
}

// Not paced, because the player asks for this ad, though once shown it pushes back the next
// interstitial. Both callbacks are swapped in together and restored together when the show is
// refused.
bool MobileAdsManager::ShowRewardAd(AdEvent onClosedCallback, RewardAdGrantedEvent onRewardGrantedCallbackIn) {
    if (!isAdsInitialized || adsRemoved_) return false;
    AdNetworkHandler* h = RewardAdHandler();
    if (!h) {
        LogWarning("Reward ads are not enabled");
        return false;
    }
    AdEvent previousClosed = std::exchange(reward_.onClosed, std::move(onClosedCallback));
    RewardAdGrantedEvent previousGranted = std::exchange(onRewardGrantedCallback, std::move(onRewardGrantedCallbackIn));
    const bool shown = h->ShowRewardAd();
    if (!shown) {
        reward_.onClosed = std::move(previousClosed);
        onRewardGrantedCallback = std::move(previousGranted);
        return false;
    }
    StartRoutine(ShowOpenTimeout(AdType::Reward, ++showCount_));
    return true;
}

engine::Routine MobileAdsManager::ShowOpenTimeout(AdType type, std::uint64_t show) {
    co_await engine::WaitSeconds(showOpenTimeout);
    if (show != showCount_) co_return;  // a later show has its own watch
    AdNetworkHandler* h = type == AdType::Interstitial ? InterstitialAdHandler() : RewardAdHandler();
    const auto state = type == AdType::Interstitial ? InterstitialAdState() : RewardAdState();
    // Only a show still in Showing is failed; one that opened is Shown by now, and one that ended
    // has left the state. FailPendingShow raises FailedToShow, which leads to RunClosedCallback
    // and so frees the waiting caller.
    if (h && state == AdNetworkHandler::AdState::Showing)
        h->FailPendingShow("the ad did not open within " + std::to_string(static_cast<int>(showOpenTimeout)) + " s");
}

// The numbers differ from those of ConsentType: 0 means NonPersonalized here but Unknown in the
// enum, so the argument must be mapped and not cast.
void MobileAdsManager::SetConsentStatus(int consentStatus) {
    if (consentStatus == 1) return SetConsentStatus(ConsentType::Personalized);
    if (consentStatus == 0) return SetConsentStatus(ConsentType::NonPersonalized);
    LogError("Invalid constent status: " + std::to_string(consentStatus) + ". Must be either 0 (non-personalized) or 1 (personalized)");
}

void MobileAdsManager::SetConsentStatus(ConsentType consent) {
    // Running handlers keep the last real choice; before initialisation Unknown is still accepted.
    if (consent == ConsentType::Unknown && isAdsInitialized) {
        LogWarning("Consent status cannot be set back to Unknown once ads are initialized; it stays " +
                   std::string(ToString(consentStatus_)));
        return;
    }
    Log("Setting consent status to: " + std::string(ToString(consent)));
    consentStatus_ = consent;
    SaveNow();
    if (isAdsInitialized) {
        // A handler that already has this consent ignores the call.
        for (const std::string& id : handlerOrder_) networkHandlers.at(id)->SetConsentStatus(consent);
    } else {
        // An answer to the consent popup starts the ads here, since InitializeAds had returned
        // without them while consent was unknown.
        InitializeAds();
    }
}

bool MobileAdsManager::CanChangeConsent() const {
    // The start-up decision comes first because RequireUserConsent depends on the location, which
    // may still be under check before then.
    return startUpDecided_ && AreAdsEnabled() && RequireUserConsent() && showConsentPopup && !consentPopupId.empty();
}

void MobileAdsManager::ShowConsentChoices() {
    if (!CanChangeConsent() || !PopupManager::Exists()) return;
    Log("Showing the consent choices again");
    PopupManager::Instance()->Show(consentPopupId);
}

void MobileAdsManager::RemoveAds() {
    if (adsRemoved_) return Log("RemoveAds: Ads already removed");
    Log("Removing ads");
    // Set before the handlers are told, so a listener or a waiting retry that asks for an ad from
    // now on is turned away.
    adsRemoved_ = true;
    SaveNow();
    // If ads are not running yet, the flag makes a later InitializeAds return before it creates
    // any handler.
    if (isAdsInitialized)
        for (const std::string& id : handlerOrder_) networkHandlers.at(id)->AdsRemoved();
    OnAdsRemoved.Invoke();
}

float MobileAdsManager::GetBannerHeightInPixels() const {
    AdNetworkHandler* h = BannerAdHandler();
    return h && h->isInitialized ? h->GetBannerHeightInPixels() : 0;
}

BannerPosition MobileAdsManager::GetBannerPosition() const {
    AdNetworkHandler* h = BannerAdHandler();
    // Without a handler, for example before initialisation, Bottom is assumed.
    return h ? h->GetBannerPosition() : BannerPosition::Bottom;
}

}  // namespace Tarnwick
