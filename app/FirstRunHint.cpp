#include "FirstRunHint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/Utilities.h"
#include "engine/io/StateWriter.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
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

void FirstRunHint::LayOut() {
    engine::RectTransform* rect = RectT();
    engine::Canvas* canvas = Utilities::GetCanvas(GetSceneObject());
    float scale = canvas ? canvas->ScaleFactor() : 0;
    if (!rect || !(scale > 0)) return;
    const engine::Screen& screen = engine::Engine::Instance().GetService<engine::Screen>();
    const float width = static_cast<float>(screen.Width()), height = static_cast<float>(screen.Height());
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Laid out again when the screen or this page's room changes (the banner comes or goes).
    const std::array<float, 4> layout{width, height, corners[0].y, corners[2].y};
    if (layout == laidOutFor_) return;
    laidOutFor_ = layout;

    // The maze turns about the screen's centre, which lies off this page's centre by half the
    // banner; the 3D stack scales with the screen's height, so the words go by its height too:
    // the gap between the maze's lower edge and the cup's rim lies about that far down on every
    // shape of screen.
    const float centreY = (0.5f * height - 0.5f * (corners[0].y + corners[2].y)) / scale;
    const float radius = std::min(arcWidthShare * width, arcHeightShare * height) / scale;
    const engine::Vector2 centre{0, centreY};
    // Round the lower part of the maze, counter-clockwise from lower left to lower right.
    float from = -90 - arcDegrees / 2, to = -90 + arcDegrees / 2;
    std::vector<engine::Vector2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) points.push_back(centre + OnCircle(radius, from + (to - from) * static_cast<float>(i) / kSteps));
    if (UILine* shaft = arc.Get()) shaft->SetPoints(points);
    if (UILine* tip = head.Get()) {
        engine::Vector2 point = centre + OnCircle(radius, to);
        engine::Vector2 along = (OnCircle(radius, to) - OnCircle(radius, to - 2)).Normalized();  // the way the arrow points
        engine::Vector2 across{-along.y, along.x};
        float size = 0.09f * radius + 20;
        tip->SetPoints({point - along * size + across * size, point, point - along * size - across * size});
    }
    if (engine::RectTransform* words = text.Get()) words->SetAnchoredPosition({0, centreY - wordsBelowCentre * height / scale});
}

void FirstRunHint::Update() {
    LayOut();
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
