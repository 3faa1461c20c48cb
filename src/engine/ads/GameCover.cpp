/*
 * Freezes game time and audio under a full-screen ad, restores them afterwards, and consumes the
 * Escape press that serves as back key.
 */
#include "engine/ads/GameCover.h"

#include "engine/audio/AudioService.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"

namespace engine::ads {

void GameCover::Cover() {
    // Without this return a second Cover would save the 0 set by the first, and Uncover would
    // leave game time frozen.
    if (covered_) return;
    covered_ = true;
    Engine& engine = Engine::Instance();
    timeScaleBefore_ = engine.TimeScale();
    engine.SetTimeScale(0);
    if (auto* audio = engine.FindService<AudioService>()) audio->SetPaused(true);
}

void GameCover::Uncover() {
    if (!covered_) return;
    covered_ = false;
    Engine& engine = Engine::Instance();
    engine.SetTimeScale(timeScaleBefore_);
    if (auto* audio = engine.FindService<AudioService>()) audio->SetPaused(false);
}

bool GameCover::TakeBackKey() {
    Engine* engine = Engine::Current();
    Input* input = engine ? engine->FindService<Input>() : nullptr;
    return input && input->ConsumeKeyDown(Key::Escape);
}

}  // namespace engine::ads
