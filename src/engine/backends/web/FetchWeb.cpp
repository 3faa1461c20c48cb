// HTTP GET in the browser: the page's fetch (XMLHttpRequest) through emscripten, run
// synchronously on the Http service's worker thread (a Web Worker), never on the page's main
// thread. The browser verifies TLS and follows redirects; only http and https are asked for.
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/HttpTransport.h"
#include "engine/platform/LinkOpener.h"

namespace engine {

HttpResponse FetchBlocking(const std::string& url, const HttpOptions& options, const std::atomic<bool>& cancelled) {
    HttpResponse response;
    if (!LinkOpener::IsWebLink(url)) {
        response.error = "only http and https URLs are fetched";
        return response;
    }
    if (emscripten_is_main_browser_thread()) {
        response.error = "an HTTP request cannot wait on the page's main thread";
        return response;
    }
    if (cancelled) {
        response.error = "the request was cancelled";
        return response;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    // The browser has one limit for the whole request: the longer of the two.
    attributes.timeoutMSecs = static_cast<unsigned long>(std::max(options.connectTimeout, options.totalTimeout) * 1000.0f);
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
    if (!fetch) {
        response.error = "cannot start an HTTP transfer";
        return response;
    }
    response.status = fetch->status;
    if (fetch->numBytes > options.maxBodyBytes) {
        response.error = "the response body exceeds the limit of " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (cancelled) {
        response.error = "the request was cancelled";
    } else if (fetch->status == 0) {
        response.error = "no answer (network error, timeout or a refused cross-origin request)";
    } else {
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (fetch->status < 200 || fetch->status >= 300) response.error = "HTTP error " + std::to_string(fetch->status);
    }
    emscripten_fetch_close(fetch);
    return response;
}

}  // namespace engine
