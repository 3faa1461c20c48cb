/*
 * Takes the later of two game-time limits: 30 s after a start at 0 and 60 s after an ad at 20
 * allow the next at 80, so at 50 the wait is 30.
 */
#include "ads/InterstitialPacing.h"

#include <algorithm>

namespace Tarnwick {

void InterstitialPacing::Started(double now) {
    startedAt_ = now;
    anyAdShown_ = false;
}

void InterstitialPacing::FullScreenAdShown(double now) {
    lastAdAt_ = now;
    anyAdShown_ = true;
}

double InterstitialPacing::SecondsToWait(double now) const {
    double allowedAt = startedAt_ + secondsBeforeFirst_;
    if (anyAdShown_) allowedAt = std::max(allowedAt, lastAdAt_ + minSecondsBetween_);
    return std::max(0.0, allowedAt - now);
}

}  // namespace Tarnwick
