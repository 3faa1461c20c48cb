// MD5 through OpenSSL's libcrypto EVP interface.
#include <openssl/evp.h>

#include "engine/base/Log.h"
#include "engine/io/Md5.h"

namespace engine {

std::optional<std::array<std::uint8_t, 16>> Md5Digest(std::string_view bytes) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int length = 0;
    // OpenSSL can refuse MD5, for example under a FIPS configuration, so failure is a real outcome
    // here. The length check confirms that all 16 bytes were filled.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 ||
        length != digest.size()) {
        Log::Error("MD5 digest is not available from the crypto library");
        return std::nullopt;
    }
    return digest;
}

}  // namespace engine
