#pragma once
// Frame times counted in a fixed set of logarithmic bins, so that a run of any length keeps the
// same memory; a percentile comes out within half a bin, about half a percent.

#include <array>
#include <cstdint>

namespace Tarnwick::Spindrop {

class FrameTimeHistogram {
public:
    /// Counts one frame that took `milliseconds`.
    void Add(double milliseconds);
    /// The frame time (ms) of rank p * (frames - 1) in ascending order, p in [0, 1]; 0 with no frames.
    double Percentile(double p) const;
    /// Frames counted.
    std::uint64_t Count() const { return count_; }

private:
    static constexpr double kLowest = 0.001;   // ms: the first bin starts here; shorter frames fall in it
    static constexpr double kHighest = 1e5;    // ms: the last bin ends here; longer frames fall in it
    static constexpr int kBins = 2000;         // about 0.9% apart
    std::array<std::uint64_t, kBins> bins_{};
    std::uint64_t count_ = 0;
};

}  // namespace Tarnwick::Spindrop
