/*
 * Holds the stop request in one lock-free atomic flag, which a signal handler can set without
 * risking a deadlock.
 */
#include "engine/base/StopRequest.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
}  // namespace

void RequestStop() noexcept { requested.store(true); }
bool StopRequested() noexcept { return requested.load(); }
void ClearStopRequest() noexcept { requested.store(false); }

}  // namespace engine
