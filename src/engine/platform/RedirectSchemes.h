#pragma once
// Which schemes a redirect may lead to, by the scheme a request starts on: a request that
// starts on https never follows a redirect down to plain http, where its answer could be read
// or changed on the way.

#include <string>

namespace engine {

/// "https" for a `url` whose scheme is https (any letter case, any number of slashes), otherwise
/// "http,https".
const char* RedirectSchemes(const std::string& url);

}  // namespace engine
