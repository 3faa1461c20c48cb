#pragma once
// When an interstitial may come, by game time: not before `secondsBeforeFirst` after the game
// started, and not before `minSecondsBetween` after the last full-screen ad (an interstitial or
// a rewarded ad the player chose). Players leave games whose ads come too often; web portals and
// ad networks cap interstitials the same way.

namespace Tarnwick {

class InterstitialPacing {
public:
    /// The rule; both in seconds of game time, 0 for none.
    InterstitialPacing(float minSecondsBetween = 0, float secondsBeforeFirst = 0)
        : minSecondsBetween_(minSecondsBetween), secondsBeforeFirst_(secondsBeforeFirst) {}

    /// The game started at game time `now` (seconds).
    void Started(double now);
    /// A full-screen ad came on screen at `now`: the clock starts again.
    void FullScreenAdShown(double now);
    /// Seconds of game time from `now` until an interstitial may come; 0 when it may now.
    double SecondsToWait(double now) const;

private:
    float minSecondsBetween_;
    float secondsBeforeFirst_;
    double startedAt_ = 0;
    double lastAdAt_ = 0;
    bool anyAdShown_ = false;
};

}  // namespace Tarnwick
