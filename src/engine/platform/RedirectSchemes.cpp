#include "engine/platform/RedirectSchemes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

const char* RedirectSchemes(const std::string& url) {
    // By the scheme alone: the transfer also takes "https:/host", with one slash.
    const std::string_view scheme = std::string_view(url).substr(0, url.find(':'));
    const bool secure = url.find(':') != std::string::npos &&
                        std::equal(scheme.begin(), scheme.end(), std::string_view("https").begin(), std::string_view("https").end(),
                                   [](char u, char s) { return std::tolower(static_cast<unsigned char>(u)) == s; });
    return secure ? "https" : "http,https";
}

}  // namespace engine
