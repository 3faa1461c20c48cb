#pragma once
// What every harness shares: a broken invariant stops the run with the input that broke it,
// and the engine's log stays quiet (a fuzzer feeds it thousands of bad files a second).

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"

namespace fuzzsupport {

/// Aborts with `what` when `holds` is false, so libFuzzer keeps the input as a crash.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

/// Silences the log; call once from LLVMFuzzerInitialize.
inline void QuietLog() {
    engine::Log::SetStderrEnabled(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::Exception);
}

}  // namespace fuzzsupport
