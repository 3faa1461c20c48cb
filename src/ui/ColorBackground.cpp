/*
 * Runs an endless chain of colour fades on an image. Start picks and shows the first colour, then
 * NextPhase plays one fade whose finish callback calls NextPhase again. The chain ends when the
 * image or this component is gone.
 */
#include "ui/ColorBackground.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/UIAnimation.h"

namespace Tarnwick::Tessary {

ColorBackground::ColorBackground(const ColorBackground& other)
    : ComponentOf(other),
      colors(other.colors),
      startDelay(other.startDelay),
      phaseDuration(other.phaseDuration),
      stayDuration(other.stayDuration),
      animationCurve(other.animationCurve),
      randomSeed(other.randomSeed) {}

// Needs a count of at least 1, as 0 - 1 would wrap to a huge upper bound; both callers rule out an
// empty list first.
size_t ColorBackground::RandomIndex(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

void ColorBackground::Start() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("ColorBackground", "There is no Image component on " + GetSceneObject().Name());
        return;
    }
    if (colors.empty()) {
        engine::Log::Warning("ColorBackground", "No colors to show on " + GetSceneObject().Name() + "; the image keeps its colour");
        return;
    }
    image_ = engine::Handle<engine::Image>(image);
    // Seeded before the first draw, so the opening colour is part of the repeatable sequence too.
    random_.seed(randomSeed);
    lastColor_ = colors[RandomIndex(colors.size())];
    image->SetColor(lastColor_);
    if (colors.size() < 2) return;  // nothing to fade to: stay on the one colour
    NextPhase(startDelay);
}

void ColorBackground::NextPhase(float delay) {
    engine::Image* image = image_.Get();
    if (!image) return;
    std::vector<engine::Color> others = colors;
    // Drawing from a copy without the last colour avoids redrawing until a different one comes up.
    if (auto same = std::find(others.begin(), others.end(), lastColor_); same != others.end()) others.erase(same);
    if (others.empty()) return;
    lastColor_ = others[RandomIndex(others.size())];

    UIAnimation& fade = UIAnimation::Color(*image, image->GetColor(), lastColor_, phaseDuration);
    fade.style = UIAnimation::Style::Custom;
    fade.animationCurve = animationCurve;
    // The start delay adds to the stay: with 2 and 3 seconds the first fade waits 5, later ones 3,
    // because the callback passes 0.
    fade.startDelay = stayDuration + delay;
    engine::Handle<ColorBackground> self(this);
    fade.OnAnimationFinished().Add([self](engine::SceneObject&) {
        if (ColorBackground* background = self.Get()) background->NextPhase(0);
    });
    fade.Play();
}

void ColorBackground::DescribeState(engine::StateWriter& out) const { out.Field("lastColor", lastColor_); }

}  // namespace Tarnwick::Tessary
