/*
 * Runs one HTTP GET to its end on the calling thread and turns whatever happened into a status, a
 * body and an error text. FetchBlocking keeps a Transfer on its stack and gives libcurl its
 * address; while curl_easy_perform runs, Receive collects the body there and Progress looks at the
 * caller's cancel flag. Either callback can stop the transfer through its return value, and the
 * cause is worked out afterwards from the result code and the tooLarge flag.
 */
#include "engine/platform/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/platform/RedirectSchemes.h"

namespace engine {

namespace {

// libcurl holds a plain pointer to this during the transfer, so it has to outlive
// curl_easy_perform. The cancel flag belongs to the caller and may be set from another thread.
struct Transfer {
    std::string body;
    std::size_t limit;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled;
};

// A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a chunk of 200
// makes 1100 and is refused whole. The count is needed besides CURLOPT_MAXFILESIZE_LARGE because a
// server need not announce the length.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (t->body.size() + bytes > t->limit) {
        t->tooLarge = true;
        return 0;  // stops the transfer with a write error
    }
    t->body.append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancelled->load() ? 1 : 0;  // non-zero aborts
}

// At least 1, because libcurl reads a timeout of 0 as "use the default" or "no limit": 0.0004 s
// would otherwise be cut to 0.
long Milliseconds(float seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0f)); }

}  // namespace

HttpResponse FetchBlocking(const std::string& url, const HttpOptions& options, const std::atomic<bool>& cancelled) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start an HTTP transfer";
        return response;
    }
    Transfer transfer{{}, options.maxBodyBytes, false, &cancelled};
    char errorText[CURL_ERROR_SIZE] = {};
    // The options that keep a transfer safe: without any of them it does not start.
    const struct {
        const char* name;
        CURLcode result;
    } security[] = {
        {"the protocols", curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https")},
        {"the redirect protocols", curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, RedirectSchemes(url))},
        {"the redirect limit", curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L)},
        {"peer verification", curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L)},
        {"host verification", curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L)},
        {"the connect timeout", curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.connectTimeout))},
        {"the timeout", curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout))},
        {"the size limit", curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes))},
    };
    for (const auto& option : security)
        if (option.result != CURLE_OK) {
            curl_easy_cleanup(curl);
            response.error = std::string("cannot set ") + option.name + " of the transfer: " + curl_easy_strerror(option.result);
            return response;
        }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Spindrop");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    // Tested first, because a refusal by Receive comes back as a plain write error, which would
    // hide the real cause.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the response body exceeds the limit of " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "the request was cancelled";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP error " + std::to_string(response.status);
    }
    // A status such as 404 is still CURLE_OK, so its body is kept beside the error text.
    if (code == CURLE_OK) response.body = std::move(transfer.body);  // a failed transfer's part body is dropped
    return response;
}

}  // namespace engine
