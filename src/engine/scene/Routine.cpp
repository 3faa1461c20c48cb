/*
 * Turns each co_await into a RoutineWait stored in the coroutine's promise, which the scheduler
 * reads to decide when to resume. Start takes over the coroutine and runs it to its first wait;
 * the two passes later resume the entries that are ready. Stopping or ending a routine only marks
 * its entry finished. Compact frees the marked entries once depth_ is back at 0, because until
 * then a routine or a pass may still be using them.
 */
#include "engine/scene/Routine.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

detail::SetWait WaitSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    // At time 10, WaitSeconds(0.5f) stores 10.5; a pass at 10.49 leaves the routine waiting and
    // one at 10.51 resumes it.
    w.resumeAt = Engine::Instance().Time().time + seconds;
    return {std::move(w)};
}

detail::SetWait WaitEndOfFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}

detail::SetWait WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.until = std::move(condition);
    return {std::move(w)};
}

detail::SetWait operator co_await(RoutineHandle handle) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routine = handle.id;
    return {std::move(w)};
}

// The nested routine runs to its first wait inside Start, before the awaiting one gets its wait.
// Even if it ends there, the awaiting routine resumes only in a later frame pass.
void Routine::await_suspend(Handle awaiting) {
    RoutineHandle started = Engine::Instance().Routines().Start(awaiting.promise().owner, std::move(*this));
    awaiting.promise().wait.kind = RoutineWait::Kind::Routine;
    awaiting.promise().wait.routine = started.id;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().owner = owner;
    // Ids count up from 1, so id 0 never matches an entry.
    std::uint64_t id = ++lastId_;
    entries_.push_back({id, owner, h});
    Resume(entries_.size() - 1);
    return {id};
}

// A routine that stops itself keeps running until its next co_await; the mark only keeps it from
// being resumed.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) e.finished = true;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.finished = true;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.finished; });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

bool RoutineScheduler::Ready(const Entry& e, double now) const {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Seconds: return now >= w.resumeAt;
        case RoutineWait::Kind::EndOfFrame: return false;
        case RoutineWait::Kind::Until: return !w.until || w.until();
        case RoutineWait::Kind::Routine: return !IsRunning({w.routine});
    }
    return true;
}

void RoutineScheduler::Resume(size_t index) {
    ++depth_;
    Routine::Handle h = entries_[index].handle;
    // Cleared before resuming, since the routine's next co_await writes its new wait here.
    h.promise().wait = {};
    h.resume();
    Entry& e = entries_[index];  // the vector may have grown while the routine ran
    if (h.done()) {
        if (h.promise().failure) {
            // A failure ends just this routine; one awaiting it resumes as after a normal end.
            try {
                std::rethrow_exception(h.promise().failure);
            } catch (const std::exception& ex) {
                Log::Exception(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log::Exception("routine failed with an unknown exception");
            }
        }
        e.finished = true;
    }
    --depth_;
}

void RoutineScheduler::RunFramePass(double now) {
    ++depth_;
    // Routines started during the pass already ran to their first wait in Start, so the count
    // taken here leaves them for the next pass.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
        if (!entries_[i].finished && Ready(entries_[i], now)) Resume(i);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    ++depth_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
        if (!entries_[i].finished && entries_[i].handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) Resume(i);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](Entry& e) {
        if (!e.finished) return false;
        e.handle.destroy();
        return true;
    });
}

}  // namespace engine
