#pragma once
// A background image that keeps fading between randomly chosen colours of a palette, never the
// same colour twice in a row, staying a while on each.

#include <random>
#include <vector>

#include "engine/base/AnimationCurve.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}

namespace Tarnwick::Tessary {

class ColorBackground : public engine::ComponentOf<ColorBackground> {
public:
    ColorBackground() = default;
    /// A template copy keeps the editor settings; it picks its colours afresh.
    ColorBackground(const ColorBackground& other);

    std::vector<engine::Color> colors;  ///< the palette; with one colour the image stays on it
    float startDelay = 0;               ///< seconds before the first fade
    float phaseDuration = 1;            ///< seconds of one fade
    float stayDuration = 0;             ///< seconds on each colour before the next fade
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear();  ///< easing of the fades
    unsigned randomSeed = 1;            ///< seed of the colour choices (same seed, same sequence)

    /// The colour chosen last (the one shown or being faded to).
    const engine::Color& LastColor() const { return lastColor_; }

    /// Starts on a random colour, then fades on for as long as the object lives.
    void Start() override;
    void DescribeState(engine::StateWriter& out) const override;

private:
    void NextPhase(float delay);
    size_t RandomIndex(size_t count);

    engine::Handle<engine::Image> image_;
    engine::Color lastColor_;
    std::minstd_rand random_;
};

}  // namespace Tarnwick::Tessary
