// Which links LinkOpener hands on: shared by the desktop opener and the browser's.
#include <algorithm>
#include <cctype>

#include "engine/platform/LinkOpener.h"

namespace engine {

bool LinkOpener::IsWebLink(std::string_view url) {
    auto hasScheme = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    return hasScheme("http://") || hasScheme("https://");
}

}  // namespace engine
