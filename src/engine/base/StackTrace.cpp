/*
 * Turns stack addresses and mangled names into text through C library and C++ ABI calls, whose
 * malloc'd results are held in unique_ptrs that release them with free.
 */
#include "engine/base/StackTrace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#endif

namespace engine {

std::string CaptureStackTrace(int skip) {
    std::string out;
#if __has_include(<execinfo.h>)
    void* frames[32];
    int n = backtrace(frames, 32);
    // The pointers and their strings share one block, so a single free releases both.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, n), &std::free);
    if (!symbols) return out;
    // Frame 0 is this function itself, which a skip of 1 leaves out.
    for (int i = skip; i < n; ++i) {
        out += symbols.get()[i];
        out += '\n';
    }
#else
    (void)skip;  // no backtrace here (the browser): the browser's console shows the stack
#endif
    return out;
}

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace engine
