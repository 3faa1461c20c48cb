#pragma once
// A circular fill indicator: two half-ring images, each turned to reveal its half of the ring.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace Tarnwick {

class ProgressRing : public engine::ComponentOf<ProgressRing> {
public:
    ProgressRing() = default;
    /// A template copy keeps the references (remapped onto the copy).
    ProgressRing(const ProgressRing& other) : ComponentOf(other), firstHalf(other.firstHalf), secondHalf(other.secondHalf) {}

    engine::Handle<engine::RectTransform> firstHalf;   ///< reveals progress 0 to ½
    engine::Handle<engine::RectTransform> secondHalf;  ///< reveals progress ½ to 1

    /// Turns the halves about z: the first to 180 − 180 × clamp01(2p) degrees, the second to
    /// 180 − 180 × clamp01(2(p − ½)); their x and y rotations stay.
    void SetProgress(float percent);

    /// Starts empty (both halves at 180 degrees).
    void Awake() override { SetProgress(0); }
    void RemapReferences(const engine::CopyMap& map) override;
};

}  // namespace Tarnwick
