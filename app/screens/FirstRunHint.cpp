#include "screens/FirstRunHint.h"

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
#include "engine/ui/Image.h"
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
    centre_ = {0, centreY};
    radius_ = radius;
    Animate(cycleTime_);
    if (engine::RectTransform* words = text.Get()) words->SetAnchoredPosition({0, centreY - wordsBelowCentre * height / scale});
}

void FirstRunHint::Animate(float seconds) {
    // Round the lower part of the maze, counter-clockwise from lower left to lower right.
    const float from = -90 - arcDegrees / 2, to = -90 + arcDegrees / 2;
    const float drawn = std::clamp(seconds / strokeSeconds, 0.0f, 1.0f);
    const float reached = from + (to - from) * drawn;
    std::vector<engine::Vector2> points;
    constexpr int kSteps = 24;
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * drawn)));
    for (int i = 0; i <= steps; ++i) points.push_back(centre_ + OnCircle(radius_, from + (reached - from) * static_cast<float>(i) / static_cast<float>(steps)));
    if (UILine* shaft = arc.Get()) shaft->SetPoints(drawn > 0 ? points : std::vector<engine::Vector2>{});
    if (UILine* tip = head.Get()) {
        if (drawn < 1) {
            tip->SetPoints({});
        } else {
            engine::Vector2 point = centre_ + OnCircle(radius_, to);
            engine::Vector2 along = (OnCircle(radius_, to) - OnCircle(radius_, to - 2)).Normalized();  // the way the arrow points
            engine::Vector2 across{-along.y, along.x};
            float size = 0.09f * radius_ + 20;
            tip->SetPoints({point - along * size + across * size, point, point - along * size - across * size});
        }
    }
    if (engine::Image* dot = finger.Get()) {
        dot->GetRectTransform().SetAnchoredPosition(centre_ + OnCircle(radius_, reached));
        // It presses down at the start, and lifts off while the arrow rests.
        const float rest = std::max(0.0f, seconds - strokeSeconds) / std::max(restSeconds, 1e-3f);
        const float alpha = std::min(std::clamp(seconds / 0.15f, 0.0f, 1.0f), 1 - std::clamp(rest * 2, 0.0f, 1.0f));
        if (auto* group = dot->GetSceneObject().GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
    }
}

void FirstRunHint::Update() {
    LayOut();
    if (showing_) {
        cycleTime_ = std::fmod(cycleTime_ + engine::Engine::Instance().Time().unscaledDeltaTime, strokeSeconds + restSeconds);
        Animate(cycleTime_);
    }
    GameManager* controller = game.Get();
    engine::SceneObject* maze = controller ? controller->ActiveMainLevelObject() : nullptr;
    bool levelOne = controller && controller->activeLevel() && controller->activeLevel()->LevelNumber == 1;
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
