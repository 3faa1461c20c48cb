#pragma once
// Floating-point std::from_chars and std::to_chars, also where the standard library lacks them
// (emscripten's libc++): the same results, locale-independent.

#include <charconv>

namespace engine {

/// As std::from_chars for a double: no leading space or '+', decimal or "inf"/"nan".
std::from_chars_result FromChars(const char* first, const char* last, double& out);
/// As std::to_chars for a double: the shortest text that reads back as the same value.
std::to_chars_result ToChars(char* first, char* last, double value);

}  // namespace engine
