#include "FirstRunHint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/io/StateWriter.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "ui/UIAnimation.h"
#include "ui/UILine.h"

namespace Tarnwick::Spindrop {

namespace {

/// Degrees between two angles, in (-180, 180].
float AngleBetween(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

engine::Vector2 OnCircle(float radius, float degrees) {
    float a = degrees * engine::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

}  // namespace

void FirstRunHint::Start() {
    CG().alpha = 0;
    CG().interactable = false;
    CG().blocksRaycasts = false;  // the finger goes to the maze beneath
}

void FirstRunHint::LayOutArrow() {
    engine::RectTransform* rect = RectT();
    if (!rect || (rect->Width() == laidOutFor_ && rect->Height() == laidOutForHeight_)) return;
    laidOutFor_ = rect->Width();
    laidOutForHeight_ = rect->Height();
    // Round the lower part of the maze, counter-clockwise from lower left to lower right.
    float radius = 0.36f * std::min(rect->Width(), rect->Height());
    float start = -90 - arcDegrees / 2, end = -90 + arcDegrees / 2;
    std::vector<engine::Vector2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) points.push_back(OnCircle(radius, start + (end - start) * static_cast<float>(i) / kSteps));
    if (UILine* shaft = arc.Get()) shaft->SetPoints(points);
    if (UILine* tip = head.Get()) {
        engine::Vector2 point = OnCircle(radius, end);
        engine::Vector2 along = (OnCircle(radius, end) - OnCircle(radius, end - 2)).Normalized();  // the way the arrow points
        engine::Vector2 across{-along.y, along.x};
        float size = 0.09f * radius + 20;
        tip->SetPoints({point - along * size + across * size, point, point - along * size - across * size});
    }
}

void FirstRunHint::Update() {
    LayOutArrow();
    GameManager* controller = game.Get();
    engine::SceneObject* maze = controller ? controller->ActiveMainLevelObject() : nullptr;
    bool levelOne = controller && controller->activeLevel && controller->activeLevel->LevelNumber == 1;
    if (dismissed_ || !levelOne || !maze) {
        if (showing_) SetShowing(false);
        return;
    }
    float angle = maze->GetTransform().LocalEulerAngles().z;
    if (!showing_ || watched_.Get() != maze) {
        watched_ = engine::Handle<engine::SceneObject>(maze);
        startAngle_ = angle;
        if (!showing_) SetShowing(true);
        return;
    }
    if (std::fabs(AngleBetween(startAngle_, angle)) >= turnToDismiss) {
        dismissed_ = true;
        SetShowing(false);
    }
}

void FirstRunHint::SetShowing(bool showing) {
    showing_ = showing;
    UIAnimation& fade = UIAnimation::Alpha(GetSceneObject(), showing ? 1.0f : 0.0f, fadeSeconds);
    fade.style = UIAnimation::Style::EaseOut;
    fade.Play();
}

void FirstRunHint::DescribeState(engine::StateWriter& out) const {
    out.Field("showing", showing_);
    out.Field("dismissed", dismissed_);
}

}  // namespace Tarnwick::Spindrop
