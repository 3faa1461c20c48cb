#pragma once
// Internal: one blocking HTTP GET through libcurl, run on a worker thread by the Http service.

#include <atomic>
#include <string>

#include "engine/platform/Http.h"

namespace engine {

/// Fetches `url` within `options`; gives up soon after `cancelled` becomes true.
HttpResponse CurlGet(const std::string& url, const HttpOptions& options, const std::atomic<bool>& cancelled);

}  // namespace engine
