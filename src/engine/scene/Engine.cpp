/*
 * Keeps the one engine instance and runs its frame: advance the clock, let services begin and
 * simulate, update components, step routines, end the frame, carry out queued destruction, then
 * render. Services run in ascending priority, with creation order breaking ties. Components queued
 * for destruction stay allocated until the hooks and routines are done.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine() {
    assert(!current && "only one Engine may exist at a time");
    current = this;
    Log::BindMainThread();
    start_ = lastFrame_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // Destroy hooks run while services and Instance() are still there.
    scene_.DestroyAll();
    while (!owned_.empty()) {
        Service* s = owned_.back().get();
        // The map entry goes first, so a lookup made while the service is being destroyed cannot
        // find it.
        std::erase_if(services_, [&](auto& kv) { return kv.second == s; });
        owned_.pop_back();
    }
    current = nullptr;
}

Engine& Engine::Instance() {
    assert(current && "no Engine exists");
    return *current;
}

Engine* Engine::Current() { return current; }

void Engine::RemoveService(std::type_index type) {
    auto it = services_.find(type);
    if (it == services_.end()) return;
    Service* old = it->second;
    services_.erase(it);
    std::erase_if(owned_, [&](auto& s) { return s.get() == old; });
}

void Engine::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    std::vector<Component*> components;
    for (auto& root : scene_.Roots()) root->GetComponentsInChildren<Component>(components);
    // Handles, because a hook may destroy a component later in the list, which then reads as null.
    std::vector<Handle<Component>> handles(components.begin(), components.end());
    for (auto& h : handles)
        if (Component* c = h.Get(); c && c->awoken_) c->OnApplicationPause(paused);
}

void Engine::UpdatePass() {
    // A copy, so that nothing a hook does can reach the list being walked.
    // Raw pointers stay valid: nothing is destroyed before the end of the frame.
    updateBuffer_ = scene_.Updatable();
    // While the scene's list is still current, being in it is enough; after a change each
    // component is checked itself.
    auto live = [this](const Component* c) { return scene_.UpdatableCurrent() || c->IsActiveAndEnabled(); };
    for (Component* c : updateBuffer_) {
        if (!c->awoken_ || !live(c)) continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have disabled its own component; Update is then skipped, but Start will
            // not run again.
            if (!live(c)) continue;
        }
        c->Update();
    }
    // A second walk, so LateUpdate sees the results of the whole Update pass.
    for (Component* c : updateBuffer_)
        if (c->started_ && live(c)) c->LateUpdate();
}

void Engine::RunFrame() {
    Log::FlushPendingEvents();
    frameStarted_.Invoke();
    auto now = std::chrono::steady_clock::now();
    float measured = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    // At the default maximum of 0.1, a 2 second stall advances the frame by 0.1; a fixed delta is
    // not clamped.
    float dt = fixedDelta_ > 0 ? fixedDelta_ : std::min(measured, maxDelta_);
    // The first measured gap would be the time since construction, so a nominal step replaces it.
    if (time_.frameCount == 0 && fixedDelta_ <= 0) dt = 1.0f / 60.0f;
    time_.unscaledDeltaTime = dt;
    // Scaled only after the unscaled delta is stored: 0.1 at scale 0.5 moves game time by 0.05.
    dt *= timeScale_;
    time_.deltaTime = dt;
    time_.time += dt;
    time_.realTime = std::chrono::duration<double>(now - start_).count();
    ++time_.frameCount;

    // Services in creation order; copies, because a hook may create a service.
    std::vector<Service*> services;
    services.reserve(owned_.size());
    for (auto& s : owned_) services.push_back(s.get());
    std::stable_sort(services.begin(), services.end(), [](Service* a, Service* b) { return a->Priority() < b->Priority(); });

    scene_.SetInFramePass(true);
    for (Service* s : services) s->BeginFrame();
    for (Service* s : services) s->Simulate(dt);
    UpdatePass();
    routines_.RunFramePass(time_.time);
    for (Service* s : services) s->EndFrame();
    routines_.RunEndOfFramePass();
    scene_.SetInFramePass(false);
    // Before Render, so destruction queued by this frame's hooks is done before drawing.
    scene_.ProcessDestroyQueue();
    for (Service* s : services) s->Render();
}

}  // namespace engine
