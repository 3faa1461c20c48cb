/*
 * Simulates an ad network inside the game, drawing its ads with the engine's own UI. Ad objects
 * reach the shared Core through weak pointers; a load decides its answer at once and posts it to
 * the worker, which raises the event after the unit's latency. Banners only keep flags that the
 * next BeginFrame turns into a visible strip, while a full-screen show hands its callbacks to the
 * Core, which holds one overlay at a time. BeginFrame drives everything: it refreshes banners,
 * runs the countdown, handles the back key and then advances the clock the worker's jobs wait on.
 */
#include "engine/ads/SimulatedAdsSdk.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/ads/AdWorker.h"
#include "engine/ads/GameCover.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

constexpr int kAdsSortingOrder = 1 << 20;  // above every canvas of the game
constexpr float kOpenDelay = 0;  // seconds from a show to the network's "opening" (before any close)

const Color kBannerColor{0.98f, 0.80f, 0.20f, 1};
const Color kInk{0.10f, 0.10f, 0.12f, 1};
const Color kLight{0.96f, 0.96f, 0.98f, 1};
const Color kBackdrop{0.05f, 0.06f, 0.09f, 0.96f};
const Color kCard{0.18f, 0.42f, 0.78f, 1};

// Banner leaves the switch by break and shares the final return with any value outside the enum,
// so the result is never null.
const char* SizeName(AdSize size) {
    switch (size) {
        case AdSize::MediumRectangle: return "Medium rectangle";
        case AdSize::IABBanner: return "IAB banner";
        case AdSize::Leaderboard: return "Leaderboard";
        case AdSize::SmartBanner: return "Smart banner";
        case AdSize::Banner: break;
    }
    return "Banner";
}

// Both anchors and the pivot sit on the same point, so `size` is the real size and `position` is
// the offset from that point of the parent. With {1, 1} the rect hangs from the top right corner
// and negative offsets move it inwards.
RectTransform& AddRect(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject& o = Engine::Instance().GetScene().CreateObject(name, &parent);
    auto& rect = o.ReplaceTransform<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& AddText(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, float fontSize,
              const Color& color, const std::string& content) {
    auto& text = AddRect(parent, name, anchor, position, size).GetSceneObject().AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(color);
    text.SetText(content);
    // Text lets touches through, so a tap on a button's label reaches the button's image beneath.
    text.raycastTarget = false;
    return text;
}

}  // namespace

Vector2 BannerSizeInPixels(AdSize size, float screenWidth, float screenHeight, float dpi) {
    // One dp is one pixel at 160 dpi; the floor of 1 keeps a zero or negative dpi from giving a
    // zero scale, which the smart banner divides by.
    const float pixelsPerDp = std::max(dpi, 1.0f) / 160.0f;
    Vector2 dp{320, 50};
    switch (size) {
        case AdSize::MediumRectangle: dp = {300, 250}; break;
        case AdSize::IABBanner: dp = {468, 60}; break;
        case AdSize::Leaderboard: dp = {728, 90}; break;
        case AdSize::SmartBanner: {
            // A smart banner spans the screen and picks its height from the screen's height in dp.
            // At 320 dpi the scale is 2, so a screen 1920 pixels high is 960 dp and gets 90 dp, or
            // 180 pixels.
            const float heightDp = screenHeight / pixelsPerDp;
            return {screenWidth, std::round((heightDp <= 400 ? 32.0f : heightDp <= 720 ? 50.0f : 90.0f) * pixelsPerDp)};
        }
        case AdSize::Banner: break;
    }
    // Only the width is limited to the screen. At 320 dpi a 320x50 banner would be 640x100 pixels,
    // and on a screen 540 wide it becomes 540x100.
    return {std::min(std::round(dp.x * pixelsPerDp), screenWidth), std::round(dp.y * pixelsPerDp)};
}

class SimulatedBanner;
class SimulatedInterstitial;
class SimulatedRewardedVideo;

/// What a full-screen ad needs from the ad object that shows it.
struct FullScreenShow {
    enum class Kind { Interstitial, Rewarded } kind;
    std::string unitId;
    std::function<void()> opened, closed;  // raise the SDK events (worker thread)
    // Left empty for an interstitial, so it has to be tested before it is called.
    std::function<void(const std::string&, double)> rewarded;
};

// The SDK owns this through a shared pointer and ad objects hold weak ones, so an ad the game
// keeps after the SDK is gone finds lock() null and does nothing.
struct SimulatedAdsSdk::Core {
    explicit Core(SimulatedAdNetwork n) : network(std::move(n)) {}

    SimulatedAdNetwork network;
    AdWorker worker;
    std::string appId;

    mutable std::mutex requestMutex;
    std::optional<AdRequest> lastRequest;  // guarded by requestMutex

    // Main thread only from here.
    struct BannerEntry {
        std::weak_ptr<SimulatedBanner> banner;
        Handle<SceneObject> strip;  // outlives a banner view dropped without Destroy, to be removed
    };
    std::vector<BannerEntry> banners;
    Handle<SceneObject> canvas;
    struct Open {
        FullScreenShow show;
        float remaining = 0;  // seconds of countdown left
        // Set once when the countdown runs out, so that the reward is raised a single time
        // although Step goes on running each frame.
        bool finished = false;
        Handle<SceneObject> root;
        Handle<Text> countdown;
        Handle<Text> closeLabel;
        Handle<RectTransform> close;
    };
    // Holds a value exactly while a full-screen ad is up; Show refuses a second ad by testing it.
    std::optional<Open> open;
    GameCover cover;
    double clock = 0;  // seconds of real frame time since the SDK was made: the network's clock

    void Record(const AdRequest& request) {
        std::lock_guard lock(requestMutex);
        lastRequest = request;
    }
    /// How the next load of `unitId` goes (a recovering unit fills after its failures).
    SimulatedUnit::Load NextLoad(const std::string& unitId) {
        const SimulatedUnit& unit = network.Unit(unitId);
        std::lock_guard lock(requestMutex);
        // Counts from 0 per unit id, including units that share the default entry. With fillAfter
        // 2, attempts 0 and 1 get the unit's own answer and attempt 2 fills; a negative fillAfter
        // turns this off.
        const int attempt = loads[unitId]++;
        return unit.fillAfter >= 0 && attempt >= unit.fillAfter ? SimulatedUnit::Load::Fill : unit.load;
    }
    std::map<std::string, int> loads;  // guarded by requestMutex: loads asked for, per unit
    SceneObject& Canvas();
    void ShowFullScreen(FullScreenShow show);
    void Close();
    void Step(float seconds);
};

class SimulatedBanner : public BannerView, public std::enable_shared_from_this<SimulatedBanner> {
public:
    SimulatedBanner(std::weak_ptr<SimulatedAdsSdk::Core> core, std::string unitId, AdSize size, AdPosition position)
        : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

    void LoadAd(const AdRequest& request) override {
        auto core = core_.lock();
        // Without an SDK, or after Destroy, the load ends silently: neither event is raised.
        if (!core || destroyed_) return;
        core->Record(request);
        // A copy, taken now and captured by the job, so that SetNetwork cannot alter the answer of
        // a load in flight.
        SimulatedUnit unit = core->network.Unit(unitId_);
        unit.load = core->NextLoad(unitId_);
        // A newer load outdates the older one. If two are started within one latency, the first
        // job finds generation 2 instead of 1 and returns, so only the second raises an event.
        const std::uint64_t generation = ++generation_;
        // The job holds the banner weakly, so a pending answer does not keep alive a view the game
        // has dropped.
        std::weak_ptr<SimulatedBanner> self = weak_from_this();
        core->worker.After(unit.latency, [self, generation, unit] {
            auto banner = self.lock();
            if (!banner || banner->destroyed_ || banner->generation_ != generation) return;
            if (unit.load == SimulatedUnit::Load::Fill) {
                banner->loaded_ = true;
                banner->OnAdLoaded.Invoke();
            } else {
                // The strip of an earlier fill stays up while a reload is pending and goes only
                // when that reload fails, because LoadAd itself leaves loaded_ alone.
                banner->loaded_ = false;
                banner->OnAdFailedToLoad.Invoke(unit.load == SimulatedUnit::Load::NoFill ? "No fill" : unit.errorMessage);
            }
        });
    }
    // Only records the wish; the next Refresh applies it, and only if an ad has loaded.
    void Show() override { wanted_ = true; }
    void Hide() override { wanted_ = false; }
    /// The strip goes from the screen at once; the SDK's next frame removes it.
    void Destroy() override {
        // Pending jobs read this flag and drop their events, and BeginFrame sees it and takes the
        // strip out of the scene.
        destroyed_ = true;
        wanted_ = false;
        if (SceneObject* strip = strip_.Get()) strip->SetActive(false);
    }
    bool Destroyed() const { return destroyed_; }
    float GetHeightInPixels() const override { return PixelSize().y; }

    Vector2 PixelSize() const {
        // With no engine or no screen service, sizes are worked out for 540x960 pixels at 96 dpi,
        // so the height can be asked for at any time.
        const Screen* screen = Engine::Current() ? Engine::Current()->FindService<Screen>() : nullptr;
        const float w = screen ? static_cast<float>(screen->Width()) : 540, h = screen ? static_cast<float>(screen->Height()) : 960;
        return BannerSizeInPixels(size_, w, h, screen ? screen->Dpi() : 96);
    }

    /// Main thread: shows, hides and places the strip; returns it (nullptr before it is first shown).
    SceneObject* Refresh(SimulatedAdsSdk::Core& core) {
        // All three flags have to agree; a load that fills after Hide stays off screen until Show.
        const bool visible = wanted_ && loaded_ && !destroyed_;
        SceneObject* strip = strip_.Get();
        if (!visible) {
            // The strip is hidden, not destroyed, so a later Show reuses it.
            if (strip) strip->SetActive(false);
            return strip;
        }
        if (!strip) strip = &Build(core.Canvas());
        strip->SetActive(true);
        Vector2 anchor{0.5f, 0};
        switch (position_) {
            case AdPosition::Top: anchor = {0.5f, 1}; break;
            case AdPosition::TopLeft: anchor = {0, 1}; break;
            case AdPosition::TopRight: anchor = {1, 1}; break;
            case AdPosition::BottomLeft: anchor = {0, 0}; break;
            case AdPosition::BottomRight: anchor = {1, 0}; break;
            case AdPosition::Bottom: break;
        }
        // Like the phone SDKs, the strip stands inside the safe area, above a home indicator or
        // below a notch, where the pages leave room for it.
        const Screen* screen = Engine::Instance().FindService<Screen>();
        const EdgeInsets insets = screen ? screen->SafeAreaInsets() : EdgeInsets{};
        // A centred strip is centred in the safe area, not on the screen: insets of 30 on the left
        // and 10 on the right shift it by 10 pixels.
        const float x = anchor.x == 0 ? insets.left : anchor.x == 1 ? -insets.right : (insets.left - insets.right) / 2;
        // Y points up, so a top strip moves down by the inset and a bottom strip moves up.
        const float y = anchor.y == 0 ? insets.bottom : -insets.top;
        auto* rect = strip->GetComponent<RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition({x, y});
        // Set again on each refresh, so the strip follows a change of the screen's size or dpi.
        rect->SetSizeDelta(PixelSize());
        if (auto* label = strip->Find("label")) label->GetComponent<RectTransform>()->SetSizeDelta(PixelSize());
        return strip;
    }
    bool Visible() const { return strip_.Get() && strip_->ActiveInHierarchy(); }

private:
    // Placed at the bottom centre only for the moment, as Refresh sets the real anchor right
    // after. The label's font is 36% of the strip's height but at least 10: a strip 50 pixels high
    // gets 18.
    SceneObject& Build(SceneObject& canvas) {
        const Vector2 size = PixelSize();
        RectTransform& rect = AddRect(canvas, "test-banner", {0.5f, 0}, {0, 0}, size);
        auto& image = rect.GetSceneObject().AddComponent<Image>();
        image.SetColor(kBannerColor);
        AddText(rect.GetSceneObject(), "label", {0.5f, 0.5f}, {0, 0}, size, std::max(10.0f, std::round(size.y * 0.36f)), kInk,
                std::string("TEST AD  ·  ") + SizeName(size_));
        strip_ = Handle<SceneObject>(rect.GetSceneObject());
        return rect.GetSceneObject();
    }

    std::weak_ptr<SimulatedAdsSdk::Core> core_;
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    // These three are atomic because jobs on the worker thread read or write them while the game's
    // thread uses them too.
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    bool wanted_ = true;  // a new banner view is on screen once loaded, until hidden
    Handle<SceneObject> strip_;
};

/// A full-screen ad object's shared behaviour: load by unit, show through the overlay.
template <class Base>
class SimulatedFullScreen : public Base, public std::enable_shared_from_this<SimulatedFullScreen<Base>> {
public:
    // The object has to be owned by a shared pointer, as make_shared does below; otherwise
    // weak_from_this is empty and each job ends without raising its event.
    SimulatedFullScreen(std::weak_ptr<SimulatedAdsSdk::Core> core, FullScreenShow::Kind kind) : core_(std::move(core)), kind_(kind) {}

    void Load(const AdRequest& request, const std::string& unitId) {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        core->Record(request);
        // Remembered for Show, which looks up the behaviour of the unit loaded last.
        unitId_ = unitId;
        SimulatedUnit unit = core->network.Unit(unitId);
        unit.load = core->NextLoad(unitId);
        const std::uint64_t generation = ++generation_;
        // Cleared before the answer comes, so Show reports a failure while a load is pending, and
        // the failure branch below has nothing to reset.
        loaded_ = false;
        auto self = this->weak_from_this();
        core->worker.After(unit.latency, [self, generation, unit] {
            auto ad = self.lock();
            if (!ad || ad->destroyed_ || ad->generation_ != generation) return;
            if (unit.load == SimulatedUnit::Load::Fill) {
                ad->loaded_ = true;
                ad->OnAdLoaded.Invoke();
            } else {
                ad->OnAdFailedToLoad.Invoke(unit.load == SimulatedUnit::Load::NoFill ? "No fill" : unit.errorMessage);
            }
        });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        auto self = this->weak_from_this();
        // Turns a pointer to one of the ad's event members into a job that raises it, unless the
        // ad is gone or destroyed by then. Opening and closing share it.
        auto raise = [self](auto member) {
            return [self, member] {
                if (auto ad = self.lock(); ad && !ad->destroyed_) (ad.get()->*member).Invoke();
            };
        };
        const SimulatedUnit& unit = core->network.Unit(unitId_);
        // Here loaded_ is left as it was, so an ad refused because another is showing can be shown
        // later without a new load. The failure goes through the worker and is not raised inside
        // this call.
        if (!loaded_ || core->open) {
            const std::string why = loaded_ ? "Another full-screen ad is showing" : "The ad is not loaded";
            core->worker.After(0, [self, why] {
                if (auto ad = self.lock(); ad && !ad->destroyed_) ad->OnAdFailedToShow.Invoke(why);
            });
            return;
        }
        // Done before the branches below, so a show that fails or never opens uses up the ad as
        // well and needs a new load.
        loaded_ = false;  // an ad is shown once
        // Raises no event at all, neither opening nor failure.
        if (unit.show == SimulatedUnit::Show::NeverOpen) return;
        if (unit.show == SimulatedUnit::Show::Fail) {
            core->worker.After(unit.latency, [self] {
                if (auto ad = self.lock(); ad && !ad->destroyed_) ad->OnAdFailedToShow.Invoke("The ad could not be shown");
            });
            return;
        }
        FullScreenShow show{kind_, unitId_, {}, {}, {}};
        // The callbacks end up stored in the Core's own `open`, so a strong pointer here would
        // make the Core keep itself alive.
        std::weak_ptr<SimulatedAdsSdk::Core> weakCore = core;
        show.opened = [weakCore, raise] {
            if (auto c = weakCore.lock()) c->worker.After(kOpenDelay, raise(&Base::OnAdOpening));
        };
        show.closed = [weakCore, raise] {
            if (auto c = weakCore.lock()) c->worker.After(0, raise(&Base::OnAdClosed));
        };
        RewardedHook(show, weakCore);
        core->ShowFullScreen(std::move(show));
    }

protected:
    void RewardedHook(FullScreenShow& show, const std::weak_ptr<SimulatedAdsSdk::Core>& weakCore);
    void MarkDestroyed() { destroyed_ = true; }

    std::weak_ptr<SimulatedAdsSdk::Core> core_;
    const FullScreenShow::Kind kind_;
    std::string unitId_;
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

// An interstitial has no reward: `rewarded` stays empty and Step skips it.
template <>
void SimulatedFullScreen<InterstitialAd>::RewardedHook(FullScreenShow&, const std::weak_ptr<SimulatedAdsSdk::Core>&) {}

template <>
void SimulatedFullScreen<RewardBasedVideoAd>::RewardedHook(FullScreenShow& show, const std::weak_ptr<SimulatedAdsSdk::Core>& weakCore) {
    // The reward travels through the worker like the other events, with type and amount copied
    // into the job because it runs after Step has returned.
    auto self = weak_from_this();
    show.rewarded = [weakCore, self](const std::string& type, double amount) {
        if (auto c = weakCore.lock())
            c->worker.After(0, [self, type, amount] {
                if (auto ad = self.lock()) ad->OnAdRewarded.Invoke(type, amount);
            });
    };
}

class SimulatedInterstitial : public SimulatedFullScreen<InterstitialAd> {
public:
    SimulatedInterstitial(std::weak_ptr<SimulatedAdsSdk::Core> core, std::string unitId)
        : SimulatedFullScreen(std::move(core), FullScreenShow::Kind::Interstitial) {
        // Fixed at creation, unlike the rewarded video, whose unit comes with each load.
        unitId_ = std::move(unitId);
    }
    void LoadAd(const AdRequest& request) override { Load(request, unitId_); }
    void Destroy() override { MarkDestroyed(); }
};

class SimulatedRewardedVideo : public SimulatedFullScreen<RewardBasedVideoAd> {
public:
    explicit SimulatedRewardedVideo(std::weak_ptr<SimulatedAdsSdk::Core> core)
        : SimulatedFullScreen(std::move(core), FullScreenShow::Kind::Rewarded) {}
    void LoadAd(const AdRequest& request, const std::string& unitId) override { Load(request, unitId); }
};

SceneObject& SimulatedAdsSdk::Core::Canvas() {
    // Built on first need, and again if the handle no longer finds the object, so callers can rely
    // on getting a live canvas.
    if (SceneObject* existing = canvas.Get()) return *existing;
    SceneObject& o = Engine::Instance().GetScene().CreateObject("simulated-ads");
    // The type needs its namespace here, since this method's own name hides it.
    auto& c = o.AddComponent<engine::Canvas>();
    c.sortingOrder = kAdsSortingOrder;
    canvas = Handle<SceneObject>(o);
    return o;
}

// Expects that no other ad is open, which Show checks before calling. The overlay is built
// completely and stored in `open` before the game is covered and the opening is raised.
void SimulatedAdsSdk::Core::ShowFullScreen(FullScreenShow show) {
    const bool rewarded = show.kind == FullScreenShow::Kind::Rewarded;
    Open o;
    o.remaining = rewarded ? network.rewardedCountdown : network.interstitialCountdown;
    SceneObject& c = Canvas();
    RectTransform& root = AddRect(c, rewarded ? "test-rewarded-ad" : "test-interstitial-ad", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchors in opposite corners with a zero size delta stretch the root over the whole canvas.
    root.SetAnchors({0, 0}, {1, 1});
    root.GetSceneObject().AddComponent<Image>().SetColor(kBackdrop);  // takes every touch meant for the game
    SceneObject& r = root.GetSceneObject();
    const Screen* screen = Engine::Instance().FindService<Screen>();
    // Scales by the shorter side, so the layout fits both orientations: 540 pixels give 0.5 and a
    // card of 430x500.
    const float unit = std::min(screen ? screen->Width() : 540, screen ? screen->Height() : 960) / 1080.0f;  // pixels per design unit
    RectTransform& card = AddRect(r, "card", {0.5f, 0.5f}, {0, 0}, {860 * unit, 1000 * unit});
    auto& cardImage = card.GetSceneObject().AddComponent<Image>();
    cardImage.SetColor(kCard);
    cardImage.SetCornerRadius(48 * unit);
    // Touches on the card fall through to the backdrop, which takes them.
    cardImage.raycastTarget = false;
    SceneObject& k = card.GetSceneObject();
    AddText(k, "badge", {0.5f, 1}, {0, -110 * unit}, {800 * unit, 120 * unit}, 96 * unit, kLight, "TEST AD");
    AddText(k, "kind", {0.5f, 1}, {0, -250 * unit}, {800 * unit, 90 * unit}, 56 * unit, kLight,
            rewarded ? "Rewarded video" : "Interstitial");
    AddText(k, "network", {0.5f, 0.5f}, {0, 70 * unit}, {800 * unit, 60 * unit}, 40 * unit, kLight, "Simulated ad network");
    // Smaller, on a line of its own: an AdMob unit id is one long word that would break mid-way.
    AddText(k, "unit", {0.5f, 0.5f}, {0, 10 * unit}, {800 * unit, 50 * unit}, 30 * unit, kLight, show.unitId);
    o.countdown = Handle<Text>(AddText(k, "countdown", {0.5f, 0}, {0, 110 * unit}, {800 * unit, 100 * unit}, 56 * unit, kLight, ""));

    // Inside the safe area: a close control under a notch could not be found or tapped.
    const EdgeInsets insets = screen ? screen->SafeAreaInsets() : EdgeInsets{};
    // Measured from the top right corner: with a unit of 0.5 and a top inset of 60 the offset is
    // (-20, -80).
    RectTransform& close = AddRect(r, "close", {1, 1}, {-40 * unit - insets.right, -40 * unit - insets.top}, {260 * unit, 120 * unit});
    auto& closeImage = close.GetSceneObject().AddComponent<Image>();
    closeImage.SetColor(kLight);
    closeImage.SetCornerRadius(60 * unit);
    auto& button = close.GetSceneObject().AddComponent<Button>();
    button.targetGraphic = Handle<Graphic>(closeImage);
    o.closeLabel = Handle<Text>(AddText(close.GetSceneObject(), "label", {0.5f, 0.5f}, {0, 0}, {260 * unit, 120 * unit}, 48 * unit,
                                        kInk, rewarded ? "SKIP" : "CLOSE"));
    close.GetSceneObject().SetActive(rewarded);  // an interstitial can be closed only after its countdown
    // On a rewarded ad this works during the countdown too. Close never raises the reward, so
    // skipping early forfeits it.
    button.OnClick().Add([this] { Close(); });
    o.close = Handle<RectTransform>(close);
    o.root = Handle<SceneObject>(r);
    // Moved only now, because the card's text above still needed the unit id.
    o.show = std::move(show);
    open = std::move(o);

    cover.Cover();
    open->show.opened();
    // Writes the countdown text at once instead of a frame later; a countdown of 0 finishes right
    // here.
    Step(0);
}

void SimulatedAdsSdk::Core::Step(float seconds) {
    if (!open) return;
    if (!open->finished) {
        open->remaining -= seconds;
        if (open->remaining <= 0) {
            open->finished = true;
            // Reads the reward when the countdown ends, whereas its length was taken when the ad
            // opened.
            if (open->show.rewarded) open->show.rewarded(network.rewardType, network.rewardAmount);
        }
    }
    const bool rewarded = open->show.kind == FullScreenShow::Kind::Rewarded;
    if (Text* countdown = open->countdown.Get()) {
        // Rounded up, so 4.2 seconds left shows 5 and the number reaches 0 only when the time is
        // up; the lower bound keeps it from going negative.
        const int left = static_cast<int>(std::ceil(std::max(0.0f, open->remaining)));
        countdown->SetText(open->finished ? (rewarded ? "Reward granted" : "")
                                          : (rewarded ? "Reward in " : "Close in ") + std::to_string(left));
    }
    // Brings up the interstitial's close control and turns the rewarded ad's SKIP into CLOSE.
    // Repeating this each frame changes nothing.
    if (open->finished) {
        if (RectTransform* close = open->close.Get()) close->GetSceneObject().SetActive(true);
        if (Text* label = open->closeLabel.Get()) label->SetText("CLOSE");
    }
}

void SimulatedAdsSdk::Core::Close() {
    if (!open) return;
    // Taken out of `open` before the rest, so a second call returns early and the callbacks stay
    // valid until the closing is raised below.
    Open closing = std::move(*open);
    open.reset();
    if (SceneObject* root = closing.root.Get()) Engine::Instance().GetScene().Destroy(*root);
    cover.Uncover();
    closing.show.closed();
}

SimulatedAdsSdk::SimulatedAdsSdk(SimulatedAdNetwork network) : core_(std::make_shared<Core>(std::move(network))) {}

SimulatedAdsSdk::~SimulatedAdsSdk() = default;

void SimulatedAdsSdk::Initialize(const std::string& appId) {
    // Kept for AppId and the log only; creating and loading ads do not depend on it.
    core_->appId = appId;
    Log::Info("SimulatedAds", "Simulated ad network started for app " + appId);
}

std::shared_ptr<BannerView> SimulatedAdsSdk::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<SimulatedBanner>(core_, unitId, size, position);
    // Registered weakly, so the game has to hold on to the returned view: once it is dropped,
    // BeginFrame removes the entry and its strip.
    core_->banners.push_back({banner, {}});
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedAdsSdk::CreateInterstitialAd(const std::string& unitId) {
    // Not registered anywhere, as it has nothing to refresh each frame. If the game drops it, its
    // pending jobs raise no events.
    return std::make_shared<SimulatedInterstitial>(core_, unitId);
}

std::shared_ptr<RewardBasedVideoAd> SimulatedAdsSdk::RewardBasedVideo() {
    static_assert(sizeof(SimulatedRewardedVideo) > 0);
    // One object serves all callers and the SDK keeps it, so its handlers remain when the game
    // lets go of its pointer.
    if (!rewarded_) rewarded_ = std::make_shared<SimulatedRewardedVideo>(core_);
    return rewarded_;
}

void SimulatedAdsSdk::SetNetwork(SimulatedAdNetwork network) {
    core_->network = std::move(network);
    std::lock_guard lock(core_->requestMutex);
    // Starts the attempts again from 0, so fillAfter in the new network counts from its first
    // load.
    core_->loads.clear();
}

const std::string& SimulatedAdsSdk::AppId() const { return core_->appId; }

std::optional<AdRequest> SimulatedAdsSdk::LastRequest() const {
    std::lock_guard lock(core_->requestMutex);
    return core_->lastRequest;
}

bool SimulatedAdsSdk::IsFullScreenAdShowing() const { return core_->open.has_value(); }

std::optional<Vector2> SimulatedAdsSdk::FinishedAdCloseControl() const {
    // Gives nothing while a rewarded ad can still only be skipped, even though its control is
    // already visible.
    if (!core_->open || !core_->open->finished) return std::nullopt;
    RectTransform* close = core_->open->close.Get();
    if (!close || !close->GetSceneObject().ActiveInHierarchy()) return std::nullopt;
    // The pivot is the control's corner, so the centre is taken from its rect.
    return close->LocalPointToScreenPoint(close->Rect().Center(), nullptr);
}

bool SimulatedAdsSdk::IsBannerShowing() const {
    for (const auto& entry : core_->banners)
        if (auto banner = entry.banner.lock(); banner && banner->Visible()) return true;
    return false;
}

void SimulatedAdsSdk::BeginFrame() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    if (SceneObject* canvas = core_->canvas.Get())
        if (const Screen* screen = engine->FindService<Screen>())
            canvas->GetComponent<engine::Canvas>()->referenceResolution = {static_cast<float>(screen->Width()),
                                                                            static_cast<float>(screen->Height())};
    // The last owner of a banner view may have been a network callback on the worker thread:
    // strips of banner views that are gone are removed here, on the main thread.
    std::erase_if(core_->banners, [&](Core::BannerEntry& entry) {
        auto banner = entry.banner.lock();
        // A destroyed view is treated like one that is gone, even if the game still holds it.
        if (banner && !banner->Destroyed()) {
            // Stored each frame, because once the view is gone this handle is the only way left to
            // find its strip.
            entry.strip = Handle<SceneObject>(banner->Refresh(*core_));
            return false;
        }
        if (SceneObject* strip = entry.strip.Get()) engine->GetScene().Destroy(*strip);
        return true;
    });
    // Uses unscaled time, since game time stands still under the ad and the countdown would never
    // end.
    core_->Step(engine->Time().unscaledDeltaTime);
    // A phone's full-screen ad is an activity of its own and takes the back key: nothing beneath
    // sees it. It does nothing during the countdown and is CLOSE after it.
    if (core_->open && GameCover::TakeBackKey() && core_->open->finished) core_->Close();
    // Advanced last, after this frame's countdown and closing. A latency of 0.6 at 0.05 seconds a
    // frame is due after about 12 frames.
    core_->clock += engine->Time().unscaledDeltaTime;
    core_->worker.AdvanceClock(core_->clock);
    // In lockstep the frame waits for the jobs now due, so their events fall in this frame and not
    // whenever the worker gets to them.
    if (engine->Lockstep()) core_->worker.WaitForDueJobs();
}

}  // namespace engine::ads
