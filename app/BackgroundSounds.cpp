/*
 * Makes sound clips on a job and hands them to the sound manager from Update. Start launches the
 * job, which fills made_ in the order of pending_; Update checks for the end under the lock, joins
 * the job and calls Hand once.
 */
#include "BackgroundSounds.h"

#include "audio/SoundManager.h"
#include "engine/scene/Engine.h"

namespace Tarnwick::Spindrop {

void BackgroundSounds::Add(SoundInfo info, Maker make) { pending_.push_back({std::move(info), std::move(make)}); }

void BackgroundSounds::Start() {
    if (pending_.empty()) {
        done_ = true;
        return;
    }
    job_ = std::make_unique<engine::JobThread>();
    // One clip a step: the makers are pure computations on their own data.
    job_->Start([this, next = size_t{0}]() mutable {
        std::shared_ptr<const engine::AudioClip> clip = pending_[next].make();
        std::lock_guard<std::mutex> guard(lock_);
        // A null clip is stored as well, so made_[i] stays the clip of pending_[i].
        made_.push_back(std::move(clip));
        finished_ = ++next == pending_.size();
        return !finished_;
    });
}

void BackgroundSounds::Update() {
    if (done_ || !job_) return;
    bool finished;
    {
        std::lock_guard<std::mutex> guard(lock_);
        finished = finished_;
    }
    const engine::Engine& engine = engine::Engine::Instance();
    if (engine.Lockstep() ? engine.Time().frameCount < 2 : !finished) return;
    // Hand reads made_ without the lock, so the job must be over first.
    job_->Join();
    Hand();
}

void BackgroundSounds::Hand() {
    done_ = true;
    SoundManager* sounds = SoundManager::Instance();
    for (size_t i = 0; i < pending_.size() && i < made_.size(); ++i) {
        if (!made_[i] || !sounds) continue;
        SoundInfo info = pending_[i].info;
        info.audioClip = made_[i];
        sounds->soundInfos.push_back(info);
        // The manager started its looping sounds before the first frame, this one not among them.
        if (info.playAndLoopOnStart) sounds->Play(info.id, true, 0);
    }
}

// The job's step uses this object's members, so it has to end before they go.
void BackgroundSounds::OnDestroy() {
    if (job_) job_->Join();
}

}  // namespace Tarnwick::Spindrop
