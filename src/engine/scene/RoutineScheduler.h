#pragma once
// Internal: runs the frame-stepped routines of all components.

#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    /// Starts `routine` for `owner` and runs it up to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes routines waiting for game time, a condition or another routine.
    void RunFramePass(double now);
    /// Resumes routines waiting for the end of the frame.
    void RunEndOfFramePass();
    size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool finished = false;
    };
    bool Ready(const Entry& e, double now) const;
    void Resume(size_t index);
    void Compact();
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
