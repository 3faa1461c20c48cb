#pragma once
// A float curve made of keyframes, evaluated piecewise as cubic Hermite segments: the easing
// curves designers draw for tweens. Outside the key range the curve holds its end values.

#include <vector>

namespace engine {

/// One point of a curve: where it is and how steeply it leaves and enters.
struct Keyframe {
    float time = 0;        ///< position on the curve's input axis
    float value = 0;       ///< curve value at `time`
    float inTangent = 0;   ///< slope (value per unit of time) arriving at this key
    float outTangent = 0;  ///< slope (value per unit of time) leaving this key
};

class AnimationCurve {
public:
    /// An empty curve; it evaluates to 0 everywhere.
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Value at `time`: Hermite interpolation between the neighbouring keys, the first key's
    /// value before the range and the last key's value after it.
    float Evaluate(float time) const;

    /// Adds a key, keeping the keys sorted by time (a key at an existing time comes after it).
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// Smooth start and stop from (t0, v0) to (t1, v1): flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    /// From 0 at time 0 up past 1 to `peak` at time 0.7, settling back to 1 at time 1: the
    /// springy ease-out of a panel that zooms open.
    static AnimationCurve Overshoot(float peak = 1.1f);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
