/*
 * Keeps keyframes in time order and blends between neighbours with cubic Hermite polynomials. The
 * constructor and AddKey maintain the order that Evaluate's binary search depends on, and the
 * three factories only choose keys and tangents before going through that constructor.
 */
#include "engine/base/AnimationCurve.h"

#include <algorithm>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

void AnimationCurve::AddKey(const Keyframe& key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    // With both ends handled here, the search below finds a key on either side of `time`, with
    // a.time <= time < b.time. So `span` is above zero even when several keys share a time.
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment starts at the key before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierThan);
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor `span`. With
    // EaseInOut's defaults, time 0.25 gives h01 = 0.15625, which is also the result.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; with slope 0 the curve becomes a step from v0 to v1.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Overshoot(float peak) {
    const float peakTime = 0.7f;
    // Twice the average slope up to the peak: a quick start that still rises monotonically.
    float launch = 2 * peak / peakTime;
    return AnimationCurve({{0, 0, launch, launch}, {peakTime, peak, 0, 0}, {1, 1, 0, 0}});
}

}  // namespace engine
