#pragma once
// An engine service (physics, rendering, input, audio ...) with optional hooks into the frame.

namespace engine {

class Service {
public:
    virtual ~Service() = default;
    /// Services run their hooks in ascending priority, then in creation order.
    virtual int Priority() const { return 0; }
    /// Start of the frame, before physics: read window and input events.
    virtual void BeginFrame() {}
    /// Fixed-step simulation of `deltaTime` seconds, then its trigger and pointer reports.
    virtual void Simulate(float /*deltaTime*/) {}
    /// After all per-frame hooks and routines, before deferred destruction.
    virtual void EndFrame() {}
    /// Draw the frame.
    virtual void Render() {}
};

}  // namespace engine
