#pragma once
// A seeded sequence of random integers that is the same on every compiler and platform (the
// standard library's distributions are not), so a seed names one maze or one run everywhere:
// the native game, the browser build and the level tool.

#include <cstdint>

namespace engine {

/// SplitMix64: a 64-bit counter passed through a strong mixing function. Small, fast, and
/// good enough for mazes and play; not for secrets.
class RandomSequence {
public:
    explicit RandomSequence(std::uint64_t seed = 0) : state_(seed) {}

    /// The next 64 random bits.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A number in [0, count); count must be at least 1. The bias of taking the remainder is
    /// below 2^-40 for the counts a game uses.
    std::uint64_t Below(std::uint64_t count) { return Next() % count; }
    /// A number in [0, 1) with 24 random bits.
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

private:
    std::uint64_t state_;
};

}  // namespace engine
