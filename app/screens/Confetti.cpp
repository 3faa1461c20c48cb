/*
 * Moves one pooled piece of confetti through a fall. Spawned draws its place, speeds and colour,
 * then Update shifts it by frame time until it passes the bottom edge, where fading_ halts the
 * motion.
 */
#include "screens/Confetti.h"

#include <random>

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Spindrop {

namespace {

/// One generator for all pieces, fixed seed: headless runs repeat.
float Uniform(float low, float high) {
    static std::minstd_rand random(7);
    return std::uniform_real_distribution<float>(low, high)(random);
}

}  // namespace

void Confetti::Spawned() {
    engine::RectTransform* rect = RectT();
    engine::RectTransform* parent = ParentRectT();
    if (!rect || !parent) return;
    float w = parent->Width(), h = parent->Height();
    // With the default range and a parent 1000 by 2000, x lands in -500 to 500 and y in 100 to
    // 1000.
    rect->SetAnchoredPosition({Uniform(-0.5f, 0.5f) * w, Uniform(lowest, highest) * h});
    rect->SetLocalEulerAngles({0, 0, Uniform(0, 360)});
    speed_ = fallSpeed * Uniform(0.7f, 1.3f);
    spin_ = Uniform(-spinSpeed, spinSpeed);
    sway_ = Uniform(-60, 60);
    // Stopping just short of the size keeps the truncated index valid: three colours draw 0 to
    // 2.999, giving 0, 1 or 2.
    if (auto* image = GetComponent<engine::Image>(); image && !colors.empty())
        image->SetColor(colors[static_cast<size_t>(Uniform(0, static_cast<float>(colors.size()) - 0.001f))]);
    // A reused piece still has this set from its last fall, and Update would leave it hanging.
    fading_ = false;
    FadeIn(0.15f);
}

void Confetti::Update() {
    engine::RectTransform* rect = RectT();
    engine::RectTransform* parent = ParentRectT();
    if (!rect || !parent || fading_) return;
    float dt = engine::Engine::Instance().Time().deltaTime;
    engine::Vector2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({p.x + sway_ * dt, p.y - speed_ * dt});
    rect->SetLocalEulerAngles({0, 0, rect->LocalEulerAngles().z + spin_ * dt});
    if (p.y < -0.5f * parent->Height()) {
        fading_ = true;
        FadeOut(0.25f);
    }
}

}  // namespace Tarnwick::Spindrop
