/*
 * Add and Percentile share one logarithmic scale, so the bin formula in one and its inverse in the
 * other must change together.
 */
#include "bot/FrameTimeHistogram.h"

#include <algorithm>
#include <cmath>

namespace Tarnwick::Spindrop {

void FrameTimeHistogram::Add(double milliseconds) {
    const double kBinsPerLog = kBins / std::log(kHighest / kLowest);
    // Times at or below kLowest skip the logarithm and go to bin 0. A 20 ms frame lands at about
    // 1075.2, so in bin 1075, which Percentile gives back as about 20.04 ms.
    const double position = milliseconds > kLowest ? std::log(milliseconds / kLowest) * kBinsPerLog : 0;
    const int bin = std::clamp(static_cast<int>(position), 0, kBins - 1);
    ++bins_[static_cast<size_t>(bin)];
    ++count_;
}

double FrameTimeHistogram::Percentile(double p) const {
    if (count_ == 0) return 0;
    const double kBinsPerLog = kBins / std::log(kHighest / kLowest);
    const auto rank = static_cast<std::uint64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
    std::uint64_t below = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        below += bins_[static_cast<size_t>(bin)];
        if (below > rank) return kLowest * std::exp((bin + 0.5) / kBinsPerLog);  // the bin's middle, on the log scale
    }
    return kHighest;
}

}  // namespace Tarnwick::Spindrop
