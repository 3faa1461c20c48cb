#pragma once
// The ad-break API of a web-game host page (the common form portals offer): the page asks for
// an ad break and the host calls back as it goes.
//
//     adConfig({sound: 'on' | 'off'})
//     adBreak({type: 'next' | 'reward', name, beforeAd, afterAd, beforeReward(showAdFn),
//              adDismissed, adViewed, adBreakDone(placementInfo)})
//
// beforeAd comes before an ad covers the page and afterAd after it has gone; a reward break
// offers its ad through beforeReward (calling showAdFn shows it) and ends with adViewed (watched:
// the reward is due) or adDismissed; adBreakDone ends every break, with its breakStatus
// ("viewed", "dismissed", "notReady", "frequencyCapped", "error" ...). The browser backend
// implements it on the page's window; callbacks arrive on the main thread between frames.

#include <functional>
#include <string>

namespace engine::ads {

class AdBreakHost {
public:
    enum class Type { Next, Reward };
    /// What the host calls during one break (any may stay unset).
    struct Callbacks {
        std::function<void()> beforeAd, afterAd;
        std::function<void(std::function<void()> showAd)> beforeReward;
        std::function<void()> adDismissed, adViewed;
        std::function<void(const std::string& breakStatus)> adBreakDone;
    };

    virtual ~AdBreakHost() = default;
    virtual void AdConfig(bool sound) = 0;
    virtual void AdBreak(Type type, const std::string& name, Callbacks callbacks) = 0;
};

}  // namespace engine::ads
