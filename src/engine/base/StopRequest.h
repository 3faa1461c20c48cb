#pragma once
// A request to stop the program, made from a signal handler (SIGTERM, Ctrl+C): waits that can
// last long (a lockstep frame waiting for an HTTP answer) give up when one is made.

namespace engine {

/// Asks the program to stop. Async-signal-safe.
void RequestStop() noexcept;
/// Whether a stop has been asked for since the last ClearStopRequest.
bool StopRequested() noexcept;
void ClearStopRequest() noexcept;

}  // namespace engine
