#pragma once
// The MD5 digest (RFC 1321) of a byte string, computed by the platform's crypto library.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The 16 digest bytes of `bytes`; none (after an error line in the log) when the crypto
/// library refuses MD5, as a FIPS-restricted system does.
std::optional<std::array<std::uint8_t, 16>> Md5Digest(std::string_view bytes);

}  // namespace engine
