// MD5 through libmd (the browser build; compiled from Debian's source package).
#include <md5.h>

#include "engine/io/Md5.h"

namespace engine {

std::optional<std::array<std::uint8_t, 16>> Md5Digest(std::string_view bytes) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::array<std::uint8_t, 16> digest{};
    MD5Final(digest.data(), &context);
    return digest;
}

}  // namespace engine
