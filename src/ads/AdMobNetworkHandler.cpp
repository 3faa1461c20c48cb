/*
 * Connects the base handler's load, show and hide requests to the SDK's banner, interstitial and
 * reward objects. DoInitialize comes first, as it fetches the SDK and creates the dispatcher that
 * the callbacks need. SDK events pass through Relay and come back on the main thread as the
 * handler methods below, which report the outcome to the base through its Notify methods. The
 * banner's state is set here directly, and showBannerAd remembers whether it is wanted while it
 * still loads. Interstitial and reward ads preload a successor once they close or fail to show.
 */
#include "ads/AdMobNetworkHandler.h"


namespace Tarnwick {

using engine::ads::AdPosition;
using engine::ads::AdSize;

AdMobNetworkHandler::~AdMobNetworkHandler() {
    // Goes first: work already queued by Relay holds a weak pointer to this and is skipped once it
    // has expired. The reward ad is obtained from the SDK rather than created here, so it is only
    // unsubscribed, not destroyed.
    lifetime_.reset();
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    RemoveRewardAdEvents();
}

const MobileAdsSettings::AdMobConfig::Config& AdMobNetworkHandler::Config() const { return MobileAdsSettings::Instance().AdMob(); }

void AdMobNetworkHandler::DoInitialize() {
    Log("Initializing AdMob, App Id: " + AppId());
    sdk_ = engine::ads::InstalledSdk();
    if (!sdk_) {
        LogError("No mobile ads SDK is installed; AdMob stays uninitialized");
        return;
    }
    // Before the SDK starts, so that none of its callbacks finds the dispatcher missing.
    InvokeOnMainThread::CreateInstance();
    sdk_->Initialize(AppId());
    isInitialized = true;
    if (bannerAdsEnabled) {
        Log("Banner ads enabled, Unit Id: " + BannerAdUnitId());
        // Set before the preload, because BannerAdLoaded reads it to decide whether the banner
        // goes on screen.
        showBannerAd = Config().showBannerOnStart;
        PreLoadBannerAd();
    }
    if (interstitialAdsEnabled) {
        Log("Interstitial ads enabled, Unit Id: " + InterstitialAdUnitId());
        PreLoadInterstitialAd();
    }
    if (rewardAdsEnabled) {
        Log("Reward ads enabled, Unit Id: " + RewardAdUnitId());
        rewardBasedVideo = sdk_->RewardBasedVideo();
        // Subscribed before the first load, so that its result cannot be missed.
        SetRewardAdEvents();
        PreLoadRewardAd();
    }
}

// Built anew for each load, so settings and consent are read at that moment. The extra "npa" set
// to "1" asks for non-personalized ads; any other consent status adds no extra.
engine::ads::AdRequest AdMobNetworkHandler::CreateAdRequestBuilder() const {
    engine::ads::AdRequestBuilder builder;
    for (const std::string& id : Config().deviceTestIds) builder.AddTestDevice(id);
    if (consentStatus == ConsentType::NonPersonalized) builder.AddExtra("npa", "1");
    if (MobileAdsSettings::Instance().adMobConfig.isChildDirected) builder.TagForChildDirectedTreatment(true);
    return builder.Build();
}

AdSize AdMobNetworkHandler::GetBannerAdSize() const {
    using Size = MobileAdsSettings::AdMobConfig::BannerSize;
    // Banner leaves the switch for the return below, which also covers a value that matches no
    // enumerator.
    switch (Config().bannerSize) {
        case Size::MediumRectangle: return AdSize::MediumRectangle;
        case Size::IABBanner: return AdSize::IABBanner;
        case Size::Leaderboard: return AdSize::Leaderboard;
        case Size::SmartBanner: return AdSize::SmartBanner;
        case Size::Banner: break;
    }
    return AdSize::Banner;
}

AdPosition AdMobNetworkHandler::GetAdMobBannerPosition() {
    switch (DoGetBannerPosition()) {
        case BannerPosition::Top: return AdPosition::Top;
        case BannerPosition::TopLeft: return AdPosition::TopLeft;
        case BannerPosition::TopRight: return AdPosition::TopRight;
        case BannerPosition::BottomLeft: return AdPosition::BottomLeft;
        case BannerPosition::BottomRight: return AdPosition::BottomRight;
        case BannerPosition::Bottom: break;
    }
    return AdPosition::Bottom;
}

BannerPosition AdMobNetworkHandler::DoGetBannerPosition() { return Config().bannerPosition; }

// Banner ----------------------------------------------------------------------------------

void AdMobNetworkHandler::DoLoadBannerAd() {
    // Only None starts a load. A banner that is loading, loaded or shown is kept, so a repeated
    // call makes no second view.
    if (BannerAdState() == AdState::None) CreateBannerAd();
}

void AdMobNetworkHandler::CreateBannerAd() {
    // Leaves None before the view is made, so a further load or show request does not create
    // another one.
    SetBannerAdState(AdState::Loading);
    NotifyBannerAdLoading();
    bannerView = sdk_->CreateBannerView(BannerAdUnitId(), GetBannerAdSize(), GetAdMobBannerPosition());
    // Both subscriptions come before LoadAd, so an early result still finds its handler.
    bannerView->OnAdLoaded.Add(Relay<>([](AdMobNetworkHandler& h) { h.BannerAdLoaded(); }));
    bannerView->OnAdFailedToLoad.Add(Relay<const std::string&>([](AdMobNetworkHandler& h, const std::string& message) { h.BannerAdFailedToLoad(message); }));
    bannerView->LoadAd(CreateAdRequestBuilder());
    bannerView->Hide();  // a new banner is never on screen before it is asked for
}

void AdMobNetworkHandler::BannerAdLoaded() {
    if (!bannerView) return;  // dropped meanwhile (ads removed)
    // The state has to be Loaded before showing, since DoShowBannerAd puts a banner on screen only
    // from that state.
    SetBannerAdState(AdState::Loaded);
    NotifyBannerAdLoaded();
    if (showBannerAd && preLoadBannerAds) ShowBannerAd();
}

// Drops the view and returns to None, from where the next load or show request creates a new
// banner. A failure can also reach a banner that is on screen; it is then reported as hidden
// before the state that says so is overwritten.
void AdMobNetworkHandler::BannerAdFailedToLoad(const std::string& message) {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    if (BannerAdState() == AdState::Shown) NotifyBannerAdHidden();
    SetBannerAdState(AdState::None);
    NotifyBannerAdFailedToLoad(message);
}

void AdMobNetworkHandler::DoShowBannerAd() {
    // Recorded even if nothing can be shown yet: for a banner still loading, BannerAdLoaded looks
    // at this flag later.
    showBannerAd = true;
    switch (BannerAdState()) {
        case AdState::Loaded:
            bannerView->Show();
            SetBannerAdState(AdState::Shown);
            NotifyBannerAdShown();
            return;
        case AdState::None: CreateBannerAd(); return;
        default: Log("DoShowBannerAd: Nothing will happen because BannerAdState is: " + std::string(ToString(BannerAdState())));
    }
}

void AdMobNetworkHandler::DoHideBannerAd() {
    // Cleared in every state, so hiding during a load also withdraws the wish to show the banner
    // when it arrives.
    showBannerAd = false;
    if (BannerAdState() == AdState::Shown) {
        bannerView->Hide();
        // The view is kept and goes back to Loaded, so the next show needs no new request.
        SetBannerAdState(AdState::Loaded);
        NotifyBannerAdHidden();
        return;
    }
    Log("DoHideBannerAd: Nothing will happen because BannerAdState is: " + std::string(ToString(BannerAdState())));
}

// Measures once and then answers from bannerHeight. Without a banner, a temporary view is created
// just to be measured; it is never loaded and is destroyed at once. A measured height of 0 counts
// as not measured, so the next call tries again.
float AdMobNetworkHandler::DoGetBannerHeightInPixels() {
    if (bannerHeight != 0) return bannerHeight;
    if (bannerView) {
        bannerHeight = bannerView->GetHeightInPixels();
        return bannerHeight;
    }
    auto probe = sdk_->CreateBannerView(BannerAdUnitId(), GetBannerAdSize(), AdPosition::Bottom);
    bannerHeight = probe->GetHeightInPixels();
    probe->Destroy();
    return bannerHeight;
}

// Interstitial ----------------------------------------------------------------------------

void AdMobNetworkHandler::DoLoadInterstitialAd() {
    // The object and its subscriptions are made once and reused by later loads, so each event has
    // one handler. After DoAdsRemoved has reset the pointer, a load would build both again.
    if (!interstitialAd) {
        interstitialAd = sdk_->CreateInterstitialAd(InterstitialAdUnitId());
        interstitialAd->OnAdLoaded.Add(Relay<>([](AdMobNetworkHandler& h) { h.InterstitialAdLoaded(); }));
        interstitialAd->OnAdFailedToLoad.Add(Relay<const std::string&>([](AdMobNetworkHandler& h, const std::string& message) { h.InterstitialAdFailedToLoad(message); }));
        interstitialAd->OnAdOpening.Add(Relay<>([](AdMobNetworkHandler& h) { h.InterstitialAdOpening(); }));
        interstitialAd->OnAdFailedToShow.Add(Relay<const std::string&>([](AdMobNetworkHandler& h, const std::string& message) { h.InterstitialAdFailedToShow(message); }));
        interstitialAd->OnAdClosed.Add(Relay<>([](AdMobNetworkHandler& h) { h.InterstitialAdClosed(); }));
    }
    NotifyInterstitialAdLoading();
    interstitialAd->LoadAd(CreateAdRequestBuilder());
}

void AdMobNetworkHandler::DoShowInterstitialAd() {
    // Reported before Show, because the opening and failed-to-show handlers act only while the
    // state is Showing.
    NotifyInterstitialAdShowing();
    interstitialAd->Show();
}

void AdMobNetworkHandler::InterstitialAdLoaded() { NotifyInterstitialAdLoaded(); }
void AdMobNetworkHandler::InterstitialAdFailedToLoad(const std::string& message) { NotifyInterstitialAdFailedToLoad(message); }
void AdMobNetworkHandler::InterstitialAdOpening() {
    if (InterstitialAdState() == AdState::Showing) NotifyInterstitialAdShown();  // not after a time-out gave up on it
}
void AdMobNetworkHandler::InterstitialAdFailedToShow(const std::string& message) {
    // A failure that arrives after the state has left Showing is dropped whole, including the
    // preload of the next ad.
    if (InterstitialAdState() != AdState::Showing) return;
    NotifyInterstitialAdFailedToShow(message);
    PreLoadInterstitialAd();
}
void AdMobNetworkHandler::InterstitialAdClosed() {
    NotifyInterstitialAdClosed();
    PreLoadInterstitialAd();
}

// Reward ----------------------------------------------------------------------------------

void AdMobNetworkHandler::SetRewardAdEvents() {
    if (!rewardBasedVideo) return;
    auto& v = *rewardBasedVideo;
    // The order is a contract with RemoveRewardAdEvents, which takes the ids back by index: 0 is
    // loaded, 2 is rewarded, 5 is failed to show. A new event has to be added in both places,
    // along with the count of 6 checked there.
    rewardSubscriptions_ = {
        v.OnAdLoaded.Add(Relay<>([](AdMobNetworkHandler& h) { h.RewardAdLoaded(); })),
        v.OnAdFailedToLoad.Add(Relay<const std::string&>([](AdMobNetworkHandler& h, const std::string& message) { h.RewardAdFailedToLoad(message); })),
        v.OnAdRewarded.Add(Relay<const std::string&, double>([](AdMobNetworkHandler& h, const std::string& type, double amount) { h.RewardAdRewarded(type, amount); })),
        v.OnAdOpening.Add(Relay<>([](AdMobNetworkHandler& h) { h.RewardAdOpening(); })),
        v.OnAdClosed.Add(Relay<>([](AdMobNetworkHandler& h) { h.RewardAdClosed(); })),
        v.OnAdFailedToShow.Add(Relay<const std::string&>([](AdMobNetworkHandler& h, const std::string& message) { h.RewardAdFailedToShow(message); })),
    };
}

void AdMobNetworkHandler::RemoveRewardAdEvents() {
    // Makes a second call harmless: the list is empty after the first. The destructor relies on
    // this when DoAdsRemoved has already unsubscribed.
    if (!rewardBasedVideo || rewardSubscriptions_.size() != 6) return;
    auto& v = *rewardBasedVideo;
    v.OnAdLoaded.Remove(rewardSubscriptions_[0]);
    v.OnAdFailedToLoad.Remove(rewardSubscriptions_[1]);
    v.OnAdRewarded.Remove(rewardSubscriptions_[2]);
    v.OnAdOpening.Remove(rewardSubscriptions_[3]);
    v.OnAdClosed.Remove(rewardSubscriptions_[4]);
    v.OnAdFailedToShow.Remove(rewardSubscriptions_[5]);
    rewardSubscriptions_.clear();
}

void AdMobNetworkHandler::DoLoadRewardAd() {
    NotifyRewardAdLoading();
    // The unit id goes with every load here, whereas the banner and the interstitial receive
    // theirs on creation.
    rewardBasedVideo->LoadAd(CreateAdRequestBuilder(), RewardAdUnitId());
}

void AdMobNetworkHandler::DoShowRewardAd() {
    NotifyRewardAdShowing();
    rewardBasedVideo->Show();
}

void AdMobNetworkHandler::RewardAdLoaded() { NotifyRewardAdLoaded(); }
void AdMobNetworkHandler::RewardAdFailedToLoad(const std::string& message) { NotifyRewardAdFailedToLoad(message); }
void AdMobNetworkHandler::RewardAdOpening() {
    if (RewardAdState() == AdState::Showing) NotifyRewardAdShown();
}
void AdMobNetworkHandler::RewardAdFailedToShow(const std::string& message) {
    if (RewardAdState() != AdState::Showing) return;
    NotifyRewardAdFailedToShow(message);
    PreLoadRewardAd();
}
// The reward is granted by its own event; closing the ad grants nothing by itself.
void AdMobNetworkHandler::RewardAdRewarded(const std::string& type, double amount) { NotifyRewardAdGranted(type, amount); }
void AdMobNetworkHandler::RewardAdClosed() {
    NotifyRewardAdClosed();
    PreLoadRewardAd();
}

// The handler stays alive here, so callbacks already queued still run; BannerAdLoaded therefore
// checks for a missing view. The reward events are removed before the pointer is reset, since
// unsubscribing needs the object.
void AdMobNetworkHandler::DoAdsRemoved() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    if (rewardAdsEnabled) {
        RemoveRewardAdEvents();
        rewardBasedVideo.reset();
    }
}

}  // namespace Tarnwick
