#pragma once
#include <string>

namespace engine {
/// The calling thread's stack as text, one frame a line, skipping the innermost `skip` frames.
std::string CaptureStackTrace(int skip = 1);
/// Demangled name of a C++ type or symbol ("Tarnwick::SoundManager").
std::string Demangle(const char* mangled);
}  // namespace engine
