// GameManager: what happens when a ball leaves the active level object, and how play moves on.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/SoundManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/Sphere.h"
#include "persistence/SaveManager.h"
#include "ui/UIAnimation.h"

namespace Tarnwick::Spindrop {

void GameManager::OnSphereExitedLevel(Sphere& sphere) {
    const float pitch = ballOutRun_.Next(engine::Engine::Instance().Time().time);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayPitched("ball-out", pitch);
    numBallsOut += 1;
    SetBallsLeftText();
    const int scored = BallPoints();
    IncScore(scored);
    levelScore = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{levelScore} + scored, std::numeric_limits<std::int32_t>::max()));
    ShowFloatingScoreIncText(sphere.GetTransform().Position());
    float containerY = activeLevelContainer ? activeLevelContainer->GetTransform().Position().y : 0;
    engine::Vector3 target{0, containerY - spaceBetweenLevelObjects * static_cast<float>(activeLevelObjIndex + 1), 0};
    if (numBallsOut < numBallsTotal)
        sphere.AnimateTo(target, nullptr);
    else
        sphere.AnimateTo(target, [this] { NextLevelObject(); });
    SphereExited.Invoke(sphere);
}

void GameManager::IncScore(int scoreInc) {
    // Saturates: a long game (or a restored score near the top) must never turn negative.
    const std::int64_t sum = std::int64_t{score} + scoreInc;
    score = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    if (engine::Text* label = scoreText.Get()) label->SetText("SCORE: " + std::to_string(score));
}

bool GameManager::AddLevelScoreAgain() {
    if (isLevelActive || levelScoreAddedAgain_ || levelScore <= 0) return false;
    levelScoreAddedAgain_ = true;
    IncScore(levelScore);
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    return true;
}

void GameManager::ShowFloatingScoreIncText(const engine::Vector3& ballWorldPosition) {
    engine::RectTransform* container = ballScoreTextContainer.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!ballTextPool || !container || !camera || !activeLevel) return;
    engine::Vector3 screen = camera->WorldToScreenPoint(ballWorldPosition);
    engine::Vector2 local;
    if (!container->ScreenPointToLocalPoint({screen.x, screen.y}, nullptr, local)) return;
    int amount = BallPoints();
    double now = engine::Engine::Instance().Time().time;

    // Balls that leave together through one gap add to one text instead of piling up a smear.
    constexpr double kMergeSeconds = 0.35;
    constexpr float kMergeDistance = 160;  // UI units
    std::erase_if(floatingScores_, [&](const FloatingScore& f) { return !f.text.Get() || now - f.shownAt > kMergeSeconds; });
    for (FloatingScore& f : floatingScores_) {
        if ((f.start - local).Length() > kMergeDistance) continue;
        f.amount += amount;
        f.text->SetText("+" + std::to_string(f.amount));
        return;
    }

    engine::Text* text = ballTextPool->GetObject<engine::Text>();
    if (!text) return;
    text->SetText("+" + std::to_string(amount));
    auto* rect = text->GetSceneObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    local = KeepRisingTextOnScreen(*container, *rect, local, kFloatingScoreRise);
    rect->SetAnchoredPosition(local);
    floatingScores_.push_back({engine::Handle<engine::Text>(*text), now, amount, local});
    UIAnimation::PositionY(*rect, local.y + kFloatingScoreRise, 1.0f).Play();
    UIAnimation& fade = UIAnimation::Alpha(text->GetSceneObject(), 1, 0, 0.25f);
    fade.startDelay = 0.75f;
    fade.OnAnimationFinished().Add([](engine::SceneObject& finished) { ObjectPool::ReturnObjectToPool(finished); });
    fade.Play();
}

engine::Vector2 GameManager::KeepRisingTextOnScreen(const engine::RectTransform& container, const engine::RectTransform& text,
                                                    engine::Vector2 local, float rise) {
    // The safe area in the container's units (the container spans the screen).
    engine::PixelRect safe = engine::Engine::Instance().GetService<engine::Screen>().SafeArea();
    engine::Vector2 low, high;
    if (!container.ScreenPointToLocalPoint({safe.x, safe.y}, nullptr, low) ||
        !container.ScreenPointToLocalPoint({safe.x + safe.width, safe.y + safe.height}, nullptr, high))
        return local;
    float halfWidth = 0.5f * text.Width(), halfHeight = 0.5f * text.Height();
    float minX = low.x + halfWidth, maxX = high.x - halfWidth;
    float minY = low.y + halfHeight, maxY = high.y - halfHeight - rise;
    if (minX <= maxX) local.x = std::clamp(local.x, minX, maxX);
    if (minY <= maxY) local.y = std::clamp(local.y, minY, maxY);
    return local;
}

void GameManager::NextLevelObject() {
    LevelObjectCompleted.Invoke();
    activeLevelObjIndex += 1;
    SetLevelNotches();
    if (!activeLevel || activeLevelObjIndex >= static_cast<int>(activeLevel->LevelDatas.size())) {
        ActiveLevelCompleted();
        return;
    }
    SpawnSpheres(numBallsTotal);
    isAnimating = true;
    timer = 0;
    toObjIndex = activeLevelObjIndex;
    fromObjIndex = activeLevelObjIndex - 1;
    // A crash or a kill from here on resumes in the new level object, not at the last pause.
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
}

}  // namespace Tarnwick::Spindrop
