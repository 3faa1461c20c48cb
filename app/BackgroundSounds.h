#pragma once
// The game's music, made away from the frame: synthesising it takes a fifth of a second and
// more, which the first frame would otherwise wait for. Its clips are made on a job (a thread
// of its own on desktop, between frames in the browser) and join the sound manager's
// catalogue when ready, a looping one starting then. In lockstep runs (headless) they join on
// the second frame whatever the machine's speed, so such a run stays the same from run to run.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/SoundInfo.h"
#include "engine/base/JobThread.h"
#include "engine/scene/Component.h"

namespace Tarnwick::Spindrop {

class BackgroundSounds : public engine::ComponentOf<BackgroundSounds> {
public:
    /// Makes a clip; none when it cannot (having said why).
    using Maker = std::function<std::shared_ptr<const engine::AudioClip>()>;

    BackgroundSounds() = default;
    /// A copy makes nothing.
    BackgroundSounds(const BackgroundSounds& other) : ComponentOf(other) {}
    BackgroundSounds& operator=(const BackgroundSounds&) = delete;

    /// Makes `info`'s clip with `make` and then adds `info` to the sound manager. Before Start.
    void Add(SoundInfo info, Maker make);
    /// Every sound asked for has joined the catalogue (or could not be made).
    bool Done() const { return done_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Hand();

    struct Pending {
        SoundInfo info;
        Maker make;
    };
    std::vector<Pending> pending_;
    std::mutex lock_;       // guards `made_` and `finished_` while the job runs
    std::vector<std::shared_ptr<const engine::AudioClip>> made_;
    bool finished_ = false;
    bool done_ = false;
    std::unique_ptr<engine::JobThread> job_;
};

}  // namespace Tarnwick::Spindrop
