#pragma once
// Finds the sounds in a recording: runs of samples louder than a threshold, with their RMS.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

/// One run of sound in a recording, in sample frames [begin, end).
struct Burst {
    size_t begin = 0, end = 0;
    double rms = 0;   ///< root mean square over the run, 1 = full scale
    double peak = 0;  ///< largest magnitude in the run, 1 = full scale
};

/// The bursts of a mono 16-bit recording: a sample of magnitude `threshold` or more starts one,
/// a gap of more than `gap` quieter samples ends it.
inline std::vector<Burst> FindBursts(const std::vector<std::int16_t>& s, int threshold, size_t gap) {
    std::vector<Burst> bursts;
    size_t lastLoud = 0;
    bool inBurst = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (std::abs(s[i]) < threshold) {
            if (inBurst && i - lastLoud > gap) {
                bursts.back().end = lastLoud + 1;
                inBurst = false;
            }
            continue;
        }
        if (!inBurst) bursts.push_back({i, i});
        inBurst = true;
        lastLoud = i;
    }
    if (inBurst) bursts.back().end = lastLoud + 1;
    for (Burst& b : bursts) {
        double sum = 0;
        int peak = 0;
        for (size_t i = b.begin; i < b.end; ++i) {
            sum += static_cast<double>(s[i]) * s[i];
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        }
        b.rms = std::sqrt(sum / static_cast<double>(b.end - b.begin)) / 32767.0;
        b.peak = peak / 32767.0;
    }
    return bursts;
}

}  // namespace testsupport
