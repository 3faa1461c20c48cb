/*
 * Turns the callbacks of a host page's ad breaks into the events of the mobile ads SDK. The SDK
 * and its ad objects share one Core, which owns the host, the game cover and a queue of events.
 * Answers that need no host, such as a banner's failed load, wait in that queue until BeginFrame
 * raises them, while the host's callbacks raise theirs directly. Flags in each full-screen ad
 * record how far its break got, and adBreakDone reads them to choose the final event.
 */
#include "engine/ads/HostAdsSdk.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine::ads {

// The SDK holds this strongly, and ads and callbacks hold it weakly. A host that keeps its
// callbacks therefore forms no ownership cycle with the Core that owns it, and an ad that outlives
// the SDK finds the lock empty and does nothing.
struct HostAdsSdk::Core {
    explicit Core(std::unique_ptr<AdBreakHost> h) : host(std::move(h)) {}

    std::unique_ptr<AdBreakHost> host;
    GameCover cover;
    std::vector<std::function<void()>> due;  // events raised at the start of the next frame

    void Later(std::function<void()> event) { due.push_back(std::move(event)); }
};

namespace {

/// While the host's ad is up (beforeAd to afterAd) the game is covered; the ad reports it opened.
template <class Ad>
void CoverWhileUp(AdBreakHost::Callbacks& callbacks, const std::weak_ptr<Ad>& self, const std::weak_ptr<HostAdsSdk::Core>& weakCore) {
    callbacks.beforeAd = [self, weakCore] {
        auto ad = self.lock();
        auto c = weakCore.lock();
        if (!ad || !c) return;
        c->cover.Cover();
        ad->Opened();
    };
    // Needs only the Core, so the game resumes even if the ad object was released while its ad was
    // up.
    callbacks.afterAd = [weakCore] {
        if (auto c = weakCore.lock()) c->cover.Uncover();
    };
}

/// The host serves no banners: every load fails, and nothing is ever drawn.
class HostBanner : public BannerView, public std::enable_shared_from_this<HostBanner> {
public:
    explicit HostBanner(std::weak_ptr<HostAdsSdk::Core> core) : core_(std::move(core)) {}
    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core) return;
        std::weak_ptr<HostBanner> self = weak_from_this();
        // Queued so that the failure reaches subscribers from BeginFrame and not from inside their
        // own LoadAd call.
        core->Later([self] {
            if (auto banner = self.lock(); banner && !banner->destroyed_) banner->OnAdFailedToLoad.Invoke("The host page serves no banners");
        });
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override { destroyed_ = true; }
    float GetHeightInPixels() const override { return 0; }

private:
    std::weak_ptr<HostAdsSdk::Core> core_;
    bool destroyed_ = false;
};

class HostInterstitial : public InterstitialAd, public std::enable_shared_from_this<HostInterstitial> {
public:
    explicit HostInterstitial(std::weak_ptr<HostAdsSdk::Core> core) : core_(std::move(core)) {}

    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        // IsLoaded turns true here, before OnAdLoaded is raised, so a Show in between already asks
        // for the break.
        loaded_ = true;
        std::weak_ptr<HostInterstitial> self = weak_from_this();
        core->Later([self] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) ad->OnAdLoaded.Invoke();
        });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        std::weak_ptr<HostInterstitial> self = weak_from_this();
        if (!loaded_) {
            core->Later([self] {
                if (auto ad = self.lock(); ad && !ad->destroyed_) ad->OnAdFailedToShow.Invoke("The ad is not loaded");
            });
            return;
        }
        // Each load pays for one show. Both flags are reset before AdBreak, because a host may
        // call back during that call and set them anew.
        loaded_ = false;
        opened_ = false;
        std::weak_ptr<HostAdsSdk::Core> weakCore = core;
        AdBreakHost::Callbacks callbacks;
        CoverWhileUp(callbacks, self, weakCore);
        callbacks.adBreakDone = [self, weakCore](const std::string& status) {
            // Repeats the uncovering of afterAd for a break that ends without it; when the cover
            // is already gone this does nothing.
            if (auto c = weakCore.lock()) c->cover.Uncover();
            auto ad = self.lock();
            if (!ad || ad->destroyed_) return;
            // Only beforeAd sets opened_. A break that ends with "notReady" before any ad came up
            // therefore raises OnAdFailedToShow with "The host showed no ad (notReady)", and one
            // that opened raises OnAdClosed.
            if (std::exchange(ad->opened_, false))
                ad->OnAdClosed.Invoke();
            else
                ad->OnAdFailedToShow.Invoke("The host showed no ad (" + status + ")");
        };
        core->host->AdBreak(AdBreakHost::Type::Next, kInterstitialBreakName, std::move(callbacks));
    }
    void Destroy() override { destroyed_ = true; }
    /// The host's ad is up.
    void Opened() {
        opened_ = true;
        if (!destroyed_) OnAdOpening.Invoke();
    }

private:
    std::weak_ptr<HostAdsSdk::Core> core_;
    bool loaded_ = false;
    bool opened_ = false;
    bool destroyed_ = false;
};

/// A reward break asked for at each load: loaded once the host offers its ad.
class HostRewarded : public RewardBasedVideoAd, public std::enable_shared_from_this<HostRewarded> {
public:
    explicit HostRewarded(std::weak_ptr<HostAdsSdk::Core> core) : core_(std::move(core)) {}

    void LoadAd(const AdRequest&, const std::string&) override {
        auto core = core_.lock();
        // While a break is pending or its ad was taken, a further load starts no second break and
        // raises no event of its own.
        if (!core || requesting_ || showing_) return;
        std::weak_ptr<HostRewarded> self = weak_from_this();
        if (showAd_) {  // the host's offer still stands
            core->Later([self] {
                if (auto ad = self.lock()) ad->OnAdLoaded.Invoke();
            });
            return;
        }
        requesting_ = true;
        std::weak_ptr<HostAdsSdk::Core> weakCore = core;
        AdBreakHost::Callbacks callbacks;
        callbacks.beforeReward = [self](std::function<void()> showAd) {
            auto ad = self.lock();
            // An offer counts only while a request waits for it; a repeated one is ignored and
            // does not replace showAd_.
            if (!ad || !ad->requesting_) return;
            ad->requesting_ = false;
            ad->showAd_ = std::move(showAd);
            ad->OnAdLoaded.Invoke();
        };
        CoverWhileUp(callbacks, self, weakCore);
        callbacks.adViewed = [self] {
            // Rewards only an ad that opened. It has to come before adBreakDone, which clears
            // opened_.
            if (auto ad = self.lock(); ad && ad->opened_) ad->OnAdRewarded.Invoke(kRewardBreakName, 1);
        };
        callbacks.adBreakDone = [self, weakCore](const std::string& status) {
            if (auto c = weakCore.lock()) c->cover.Uncover();
            auto ad = self.lock();
            if (!ad) return;
            // All state is cleared before any event is raised, so a subscriber can call LoadAd
            // from its handler; with requesting_ or showing_ still set, that load would return at
            // once. The old values then pick the event: an offer taken but never opened has only
            // showing set and is a failed show, while a break without an offer has only requesting
            // set and is a failed load.
            const bool opened = std::exchange(ad->opened_, false), showing = std::exchange(ad->showing_, false);
            const bool requesting = std::exchange(ad->requesting_, false);
            ad->showAd_ = nullptr;
            if (opened)
                ad->OnAdClosed.Invoke();
            else if (showing)
                ad->OnAdFailedToShow.Invoke("The host showed no ad (" + status + ")");
            else if (requesting)
                ad->OnAdFailedToLoad.Invoke("The host has no reward ad (" + status + ")");
            // An offer the host withdrew before it was taken is gone; the next load asks again.
        };
        core->host->AdBreak(AdBreakHost::Type::Reward, kRewardBreakName, std::move(callbacks));
    }
    bool IsLoaded() const override { return static_cast<bool>(showAd_); }
    void Show() override {
        auto core = core_.lock();
        if (!core) return;
        if (!showAd_) {
            std::weak_ptr<HostRewarded> self = weak_from_this();
            core->Later([self] {
                if (auto ad = self.lock()) ad->OnAdFailedToShow.Invoke("The ad is not loaded");
            });
            return;
        }
        showing_ = true;
        // The offer is moved out before it is called, so it can be used once, and an adBreakDone
        // arriving during the call cannot destroy the function being run by clearing showAd_.
        // showing_ is already set for the same case.
        std::exchange(showAd_, nullptr)();
    }
    /// The host's ad is up.
    void Opened() {
        opened_ = true;
        OnAdOpening.Invoke();
    }

private:
    std::weak_ptr<HostAdsSdk::Core> core_;
    std::function<void()> showAd_;  // the host's offer, while it stands
    bool requesting_ = false;       // a reward break waits for the host's offer
    bool showing_ = false;          // the offer was taken
    bool opened_ = false;           // the host's ad is up
};

}  // namespace

HostAdsSdk::HostAdsSdk(std::unique_ptr<AdBreakHost> host) : core_(std::make_shared<Core>(std::move(host))) {}

HostAdsSdk::~HostAdsSdk() = default;

void HostAdsSdk::Initialize(const std::string& appId) {
    Log::Info("HostAds", "Ads come from the host page's ad breaks (app " + appId + ")");
    core_->host->AdConfig(true);
}

std::shared_ptr<BannerView> HostAdsSdk::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_shared<HostBanner>(core_);
}

std::shared_ptr<InterstitialAd> HostAdsSdk::CreateInterstitialAd(const std::string&) { return std::make_shared<HostInterstitial>(core_); }

std::shared_ptr<RewardBasedVideoAd> HostAdsSdk::RewardBasedVideo() {
    // Made on first use and kept, so every caller subscribes to the same object.
    if (!rewarded_) rewarded_ = std::make_shared<HostRewarded>(core_);
    return rewarded_;
}

bool HostAdsSdk::IsAdBreakShowing() const { return core_->cover.Covered(); }

void HostAdsSdk::BeginFrame() {
    // The queue is emptied before its events run. An event queued by a handler goes into the fresh
    // vector and waits for the next frame, and the loop's vector never grows while being walked.
    std::vector<std::function<void()>> due = std::exchange(core_->due, {});
    for (auto& event : due) event();
    // The host's ad takes the back key; whatever it does with it, the game beneath stays put.
    if (core_->cover.Covered()) GameCover::TakeBackKey();
}

}  // namespace engine::ads
