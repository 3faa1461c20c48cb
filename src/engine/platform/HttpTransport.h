#pragma once
// Internal: one blocking HTTP GET, run on a worker thread by the desktop's Http service
// (HttpThreads.cpp); libcurl defines it. The browser build fetches without threads (HttpWeb.cpp).

#include <atomic>
#include <string>

#include "engine/platform/Http.h"

namespace engine {

/// Fetches `url` within `options`; gives up soon after `cancelled` becomes true.
HttpResponse FetchBlocking(const std::string& url, const HttpOptions& options, const std::atomic<bool>& cancelled);

}  // namespace engine
