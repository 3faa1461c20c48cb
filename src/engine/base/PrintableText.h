#pragma once
// Text from outside the program (a push message's sender, a file name someone dropped in a
// folder) made safe for one log line: control characters go, the length is capped.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// `text` without control characters (C0, DEL and C1; bytes that are not UTF-8 become '?'),
/// cut after at most `maxBytes` bytes at a character boundary, with "..." appended when cut.
std::string PrintableText(std::string_view text, std::size_t maxBytes);

}  // namespace engine
