#pragma once
// The engine: one scene, game time, the frame loop, routines and the services.
// One Engine exists at a time (Engine::Instance()); tests make one per test.

#include <chrono>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Service.h"

namespace engine {

/// Game time of the current frame.
struct GameTime {
    float deltaTime = 0;           ///< seconds of game time since the previous frame (the frame's delta times the time scale)
    float unscaledDeltaTime = 0;   ///< seconds since the previous frame (or the forced fixed delta), whatever the time scale
    double time = 0;               ///< seconds of game time since the engine started
    std::uint64_t frameCount = 0;  ///< frames run so far, including the current one
    double realTime = 0;           ///< wall-clock seconds since the engine started
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that exists now (asserts that there is one).
    static Engine& Instance();
    /// The engine that exists now, or nullptr.
    static Engine* Current();

    Scene& GetScene() { return scene_; }
    const GameTime& Time() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }

    /// Forces every frame's delta to `seconds` (0: measure wall-clock time).
    void SetFixedDelta(float seconds) { fixedDelta_ = seconds; }
    float FixedDelta() const { return fixedDelta_; }
    /// Game time runs at `scale` times the frame's delta (0: game time stands still, e.g. while
    /// a full-screen ad covers the game; 1: normal).
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TimeScale() const { return timeScale_; }
    /// Longest measured delta a frame may take (seconds); longer gaps are clamped.
    void SetMaxDelta(float seconds) { maxDelta_ = seconds; }
    /// Lockstep (headless runs): services that answer from threads of their own (HTTP, the
    /// simulated ad network) hand over on a frame the run fixes, the frame waiting for them,
    /// instead of on whichever frame the machine or the network is ready by. A run's results
    /// then do not depend on how fast or how loaded the machine is.
    void SetLockstep(bool lockstep) { lockstep_ = lockstep; }
    bool Lockstep() const { return lockstep_; }

    /// Runs one frame: input, physics and its reports, per-frame hooks, routines, end-of-frame
    /// routines, deferred destruction, rendering.
    void RunFrame();
    /// Asks the frame loop to stop; the application exits with `exitCode`.
    void Quit(int exitCode = 0);
    /// Withdraws the request to stop (a browser page that has nowhere to go stays on).
    void CancelQuit() {
        quitRequested_ = false;
        exitCode_ = 0;
    }
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    /// Pause (true) or resume (false) the application: OnApplicationPause on every component.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }

    /// Raised at the start of every frame, before input (used by test drivers and bots).
    Event<>& FrameStarted() { return frameStarted_; }

    /// The service of class T, made on first use (default-constructed) unless one was set.
    template <class T> T& GetService() {
        if (T* s = FindService<T>()) return *s;
        return SetService<T>(std::make_unique<T>());
    }
    template <class T> T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// Installs `service` as the service of class T (e.g. a headless renderer for the window one).
    template <class T> T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        RemoveService(std::type_index(typeid(T)));
        services_[std::type_index(typeid(T))] = service.get();
        owned_.push_back(std::move(service));
        return ref;
    }

private:
    void RemoveService(std::type_index type);
    void UpdatePass();

    Scene scene_;
    GameTime time_;
    RoutineScheduler routines_;
    float fixedDelta_ = 0;
    float timeScale_ = 1;
    bool lockstep_ = false;
    float maxDelta_ = 0.1f;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool paused_ = false;
    std::chrono::steady_clock::time_point start_, lastFrame_;
    std::unordered_map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> owned_;  // in creation order, destroyed in reverse
    std::vector<Component*> updateBuffer_;
    Event<> frameStarted_;
};

}  // namespace engine
