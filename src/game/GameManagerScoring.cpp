// GameManager: what happens when a ball leaves the active level object, and how play moves on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "audio/SoundManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
    numBallsOut_ += 1;
    SetBallsLeftText();
    const int scored = BallPoints();
    IncScore(scored);
    levelScore_ = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{levelScore_} + scored, std::numeric_limits<std::int32_t>::max()));
    // The ball's colour, lightened so that the number stands out from the balls falling past it.
    std::optional<engine::Color> ink;
    if (const auto* look = sphere.GetSceneObject().GetComponent<engine::MeshRenderer>(); look && look->material)
        ink = engine::Color::Lerp(look->material->color, {1, 1, 1, 1}, 0.4f);
    ShowFloatingScoreIncText(sphere.GetTransform().Position(), ink);
    float containerY = activeLevelContainer_ ? activeLevelContainer_->GetTransform().Position().y : 0;
    engine::Vector3 target{0, containerY - spaceBetweenLevelObjects * static_cast<float>(activeLevelObjIndex_ + 1), 0};
    if (numBallsOut_ < numBallsTotal_)
        sphere.AnimateTo(target, nullptr);
    else
        sphere.AnimateTo(target, [this] { NextLevelObject(); });
    SphereExited.Invoke(sphere);
}

void GameManager::IncScore(int scoreInc) {
    // Saturates: a long game (or a restored score near the top) must never turn negative.
    const std::int64_t sum = std::int64_t{score_} + scoreInc;
    score_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    if (engine::Text* label = scoreText.Get()) label->SetText("SCORE: " + std::to_string(score_));
}

bool GameManager::AddLevelScoreAgain() {
    if (isLevelActive_ || levelScoreAddedAgain_ || levelScore_ <= 0) return false;
    levelScoreAddedAgain_ = true;
    IncScore(levelScore_);
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
    return true;
}

void GameManager::ShowFloatingScoreIncText(const engine::Vector3& ballWorldPosition, std::optional<engine::Color> color) {
    engine::RectTransform* container = ballScoreTextContainer.Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!ballTextPool_ || !container || !camera || !activeLevel_) return;
    engine::Vector3 screen = camera->WorldToScreenPoint(ballWorldPosition);
    engine::Vector2 local;
    if (!container->ScreenPointToLocalPoint({screen.x, screen.y}, nullptr, local)) return;
    int amount = BallPoints();
    double now = engine::Engine::Instance().Time().time;

    // Balls that leave together through one gap add to one text instead of piling up a smear.
    constexpr double kMergeSeconds = 0.35;
    constexpr float kMergeDistance = 160;  // UI units
    std::erase_if(floatingScores_, [&](const FloatingScore& f) {
        return !f.text.Get() || !f.text->GetSceneObject().ActiveInHierarchy() || now - f.shownAt >= kFloatingScoreSeconds;
    });
    // As wide as the number with a margin, so "beside" means beside the digits (and a number
    // that grows keeps to one line).
    auto fit = [](engine::Text& text) {
        auto* rect = text.GetSceneObject().GetComponent<engine::RectTransform>();
        if (rect) rect->SetSizeDelta({text.PreferredWidth() + 0.4f * text.FontSize(), rect->Height()});
        return rect;
    };
    auto addTo = [&](FloatingScore& f) {
        f.amount += amount;
        f.text->SetText("+" + std::to_string(f.amount));
        if (fit(*f.text)) f.size.x = f.text->GetSceneObject().GetComponent<engine::RectTransform>()->Width();
    };
    for (FloatingScore& f : floatingScores_) {
        if (now - f.shownAt > kMergeSeconds || (f.origin - local).Length() > kMergeDistance) continue;
        addTo(f);
        return;
    }

    engine::Text* text = ballTextPool_->GetObject<engine::Text>();
    if (!text) return;
    text->SetText("+" + std::to_string(amount));
    if (color) text->SetColor(*color);
    auto* rect = fit(*text);
    if (!rect) return;
    const engine::Vector2 size{rect->Width(), rect->Height()};

    // Every shown text rises at the same speed, so a text clear of the others where it starts
    // stays clear of them all the way up. Where the point is taken, try beside it, further out
    // to the right and left in turn, then a row lower; with no free place, add to the nearest.
    engine::UiRect room;
    const bool hasRoom = FloatingScoreRoom(*container, size, kFloatingScoreRise, room);
    auto inRoom = [&](engine::Vector2 p) { return engine::Vector2{std::clamp(p.x, room.XMin(), room.XMax()), std::clamp(p.y, room.YMin(), room.YMax())}; };
    auto freeAt = [&](engine::Vector2 p) {
        for (const FloatingScore& f : floatingScores_) {
            const float rise = kFloatingScoreRise * static_cast<float>((now - f.shownAt) / kFloatingScoreSeconds);
            const engine::Vector2 at{f.start.x, f.start.y + rise};
            if (std::fabs(at.x - p.x) < 0.5f * (f.size.x + size.x) && std::fabs(at.y - p.y) < 0.5f * (f.size.y + size.y)) return false;
        }
        return true;
    };
    const engine::Vector2 origin = local;
    if (hasRoom) local = inRoom(local);
    engine::Vector2 place = local;
    bool placed = freeAt(place);
    for (int row = 0; row < 3 && !placed; ++row)
        for (int k = row == 0 ? 1 : 0; k <= 6 && !placed; ++k)
            for (float side : {1.0f, -1.0f}) {
                engine::Vector2 candidate{local.x + side * static_cast<float>(k) * size.x, local.y - static_cast<float>(row) * size.y};
                if (hasRoom && inRoom(candidate) != candidate) continue;
                if (freeAt(candidate)) {
                    place = candidate;
                    placed = true;
                    break;
                }
                if (k == 0) break;  // straight below: one candidate
            }
    if (!placed && !floatingScores_.empty()) {
        ObjectPool::ReturnObjectToPool(text->GetSceneObject());
        auto nearest = std::min_element(floatingScores_.begin(), floatingScores_.end(), [&](const FloatingScore& a, const FloatingScore& b) {
            return (a.start - place).Length() < (b.start - place).Length();
        });
        addTo(*nearest);
        return;
    }
    rect->SetAnchoredPosition(place);
    floatingScores_.push_back({engine::Handle<engine::Text>(*text), now, amount, place, size, origin});
    UIAnimation::PositionY(*rect, place.y + kFloatingScoreRise, static_cast<float>(kFloatingScoreSeconds)).Play();
    // A quick pop as it appears, so it reads as the game's and not as a HUD label.
    rect->SetLocalScale({1, 1, 1});
    UIAnimation& popX = UIAnimation::ScaleX(*rect, 0.6f, 1, 0.18f);
    popX.style = UIAnimation::Style::EaseOut;
    popX.Play();
    UIAnimation& popY = UIAnimation::ScaleY(*rect, 0.6f, 1, 0.18f);
    popY.style = UIAnimation::Style::EaseOut;
    popY.Play();
    UIAnimation& fade = UIAnimation::Alpha(text->GetSceneObject(), 1, 0, 0.25f);
    fade.startDelay = 0.75f;
    fade.OnAnimationFinished().Add([](engine::SceneObject& finished) { ObjectPool::ReturnObjectToPool(finished); });
    fade.Play();
}

float GameManager::HudBottomOnScreen() const {
    float bottom = static_cast<float>(engine::Engine::Instance().GetService<engine::Screen>().Height());
    auto lower = [&](const engine::RectTransform* rect) {
        if (!rect || rect->Width() <= 0 || rect->Height() <= 0 || !rect->GetSceneObject().ActiveInHierarchy()) return;
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        bottom = std::min(bottom, corners[0].y);
    };
    for (const auto* label : {levelNumberText.Get(), scoreText.Get(), ballsLeftText.Get()})
        if (label) lower(label->GetSceneObject().GetComponent<engine::RectTransform>());
    if (const engine::SceneObject* notches = levelNotchContainer.Get()) lower(notches->GetComponent<engine::RectTransform>());
    return bottom;
}

bool GameManager::FloatingScoreRoom(const engine::RectTransform& container, engine::Vector2 size, float rise, engine::UiRect& room) const {
    // The safe area in the container's units (the container spans the screen).
    engine::PixelRect safe = engine::Engine::Instance().GetService<engine::Screen>().SafeArea();
    const float top = std::min(safe.y + safe.height, HudBottomOnScreen());
    engine::Vector2 low, high;
    if (!container.ScreenPointToLocalPoint({safe.x, safe.y}, nullptr, low) ||
        !container.ScreenPointToLocalPoint({safe.x + safe.width, top}, nullptr, high))
        return false;
    const float minX = low.x + 0.5f * size.x, maxX = high.x - 0.5f * size.x;
    const float minY = low.y + 0.5f * size.y, maxY = high.y - 0.5f * size.y - rise;
    if (minX > maxX || minY > maxY) return false;
    room = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

void GameManager::NextLevelObject() {
    LevelObjectCompleted.Invoke();
    activeLevelObjIndex_ += 1;
    SetLevelNotches();
    if (!activeLevel_ || activeLevelObjIndex_ >= static_cast<int>(activeLevel_->LevelDatas.size())) {
        ActiveLevelCompleted();
        return;
    }
    if (engine::SceneObject* next = activeLevelObjs_[static_cast<size_t>(activeLevelObjIndex_)].levelContainer.Get()) next->SetActive(true);
    SpawnSpheres(numBallsTotal_);
    isAnimating_ = true;
    timer_ = 0;
    toObjIndex_ = activeLevelObjIndex_;
    fromObjIndex_ = activeLevelObjIndex_ - 1;
    // The emptied maze leaves at once: rising and tipping away, it would pass over the HUD.
    if (fromObjIndex_ < static_cast<int>(activeLevelObjs_.size()))
        if (engine::SceneObject* done = activeLevelObjs_[static_cast<size_t>(fromObjIndex_)].mainLevelObject.Get()) done->SetActive(false);
    // A crash or a kill from here on resumes in the new level object, not at the last pause.
    if (SaveManager* store = SaveManager::Instance()) store->SaveSoon();
}

}  // namespace Tarnwick::Spindrop
