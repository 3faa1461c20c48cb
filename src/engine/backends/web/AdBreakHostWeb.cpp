// The host page's ad-break API (window.adBreak, window.adConfig) through emscripten's JavaScript
// bridges. Each break gets a number; the host's callbacks come back through SpindropAdBreakEvent
// with it, on the main thread between frames.
#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ads/AdBreakHost.h"
#include "engine/platform/BrowserPage.h"

namespace engine {

namespace {

enum BreakEvent { kBeforeAd = 0, kAfterAd = 1, kBeforeReward = 2, kAdDismissed = 3, kAdViewed = 4, kAdBreakDone = 5 };

EM_JS(int, PageHasAdBreaks, (), { return typeof window.adBreak === "function" ? 1 : 0; });

EM_JS(void, PageAdConfig, (int sound), {
    if (typeof window.adConfig === "function") window.adConfig({sound: sound ? "on" : "off"});
});

// The host's callbacks, as (break, event, text) calls into the program; a reward offer's
// showAdFn is kept on the page until the program takes it.
EM_JS(void, PageAdBreak, (int id, int reward, const char* name), {
    var send = function(event, text) {
        var out = 0;
        if (text) {
            var size = lengthBytesUTF8(text) + 1;
            out = _malloc(size);
            stringToUTF8(text, out, size);
        }
        Module["_SpindropAdBreakEvent"](id, event, out);
        if (out) _free(out);
    };
    var options = {
        type: reward ? "reward" : "next",
        name: UTF8ToString(name),
        beforeAd: function() { send(0); },
        afterAd: function() { send(1); },
        adBreakDone: function(info) { send(5, String((info && info.breakStatus) || "unknown")); }
    };
    if (reward) {
        options.beforeReward = function(showAdFn) {
            Module.adBreakOffers = Module.adBreakOffers || {};
            Module.adBreakOffers[id] = showAdFn;
            send(2);
        };
        options.adDismissed = function() { send(3); };
        options.adViewed = function() { send(4); };
    }
    try {
        window.adBreak(options);
    } catch (e) {
        send(5, "error");
    }
});

EM_JS(void, PageShowOfferedAd, (int id), {
    var offers = Module.adBreakOffers || {};
    var show = offers[id];
    delete offers[id];
    if (typeof show === "function") show();
});

class PageAdBreakHost;
PageAdBreakHost* current = nullptr;

class PageAdBreakHost : public ads::AdBreakHost {
public:
    PageAdBreakHost() { current = this; }
    ~PageAdBreakHost() override {
        if (current == this) current = nullptr;
    }
    void AdConfig(bool sound) override { PageAdConfig(sound ? 1 : 0); }
    void AdBreak(Type type, const std::string& name, Callbacks callbacks) override {
        const int id = ++lastBreak_;
        breaks_[id] = std::move(callbacks);
        PageAdBreak(id, type == Type::Reward ? 1 : 0, name.c_str());
    }

    void Event(int id, int event, const char* text) {
        auto it = breaks_.find(id);
        if (it == breaks_.end()) return;
        Callbacks callbacks = it->second;  // a callback may start the next break
        switch (event) {
            case kBeforeAd: if (callbacks.beforeAd) callbacks.beforeAd(); break;
            case kAfterAd: if (callbacks.afterAd) callbacks.afterAd(); break;
            case kBeforeReward:
                if (callbacks.beforeReward) callbacks.beforeReward([id] { PageShowOfferedAd(id); });
                break;
            case kAdDismissed: if (callbacks.adDismissed) callbacks.adDismissed(); break;
            case kAdViewed: if (callbacks.adViewed) callbacks.adViewed(); break;
            case kAdBreakDone:
                breaks_.erase(id);  // the break is over: later calls for it are ignored
                if (callbacks.adBreakDone) callbacks.adBreakDone(text ? text : "");
                break;
            default: break;
        }
    }

private:
    int lastBreak_ = 0;
    std::map<int, Callbacks> breaks_;
};

}  // namespace

std::unique_ptr<ads::AdBreakHost> PageAdBreaks() {
    if (!PageHasAdBreaks()) return nullptr;
    return std::make_unique<PageAdBreakHost>();
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void SpindropAdBreakEvent(int id, int event, const char* text) {
    if (engine::current) engine::current->Event(id, event, text);
}
