#pragma once
// HTTP GET for frame-stepped routines. A request runs on a worker thread of its own (in the
// browser, which has one thread: the page's own fetch, answered between frames); its response
// is handed over on the main thread at the start of a frame, so a routine can wait for it
// without blocking the frame loop:
//     auto request = Engine::Instance().GetService<Http>().Get(url);
//     co_await WaitForResponse(request);
//     if (request->Response().Succeeded()) ... request->Response().body ...
// TLS certificates and host names are verified; only http and https URLs are fetched.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/scene/Service.h"

namespace engine {

/// The outcome of a GET.
struct HttpResponse {
    long status = 0;    ///< HTTP status code of the answer; 0 when no answer arrived
    std::string body;   ///< body text of the answer (also of an error status); empty when none or too large
    std::string error;  ///< empty on success; otherwise why the request failed (transport, status, size)
    /// Answered with a 2xx status and a body within the size limit.
    bool Succeeded() const { return error.empty(); }
};

/// Limits applied to each request.
struct HttpOptions {
    float connectTimeout = 10;          ///< seconds to connect, TLS handshake included
    float totalTimeout = 30;            ///< seconds for the whole request
    std::size_t maxBodyBytes = 1 << 20; ///< a longer body fails the request instead of being cut short
};

/// A GET in flight or done, shared by the caller and the Http service.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}
    const std::string& Url() const { return url_; }
    /// The response has been handed over (on the main thread, at the start of a frame).
    bool IsDone() const { return done_; }
    /// The response; empty until IsDone.
    const HttpResponse& Response() const { return response_; }

private:
    friend class Http;
    std::string url_;
    bool done_ = false;
    HttpResponse response_;
};

class Http : public Service {
public:
    Http();
    /// Cancels the requests in flight and waits for their worker threads.
    ~Http() override;

    /// Limits for requests started from now on.
    void SetOptions(const HttpOptions& options) { options_ = options; }
    const HttpOptions& Options() const { return options_; }

    /// Starts a GET of `url` on a worker thread.
    std::shared_ptr<const HttpRequest> Get(std::string url);
    /// Requests started and not yet handed over.
    std::size_t PendingCount() const;

    /// Hands the finished responses to their requests; in lockstep it first waits for every
    /// request in flight, so each is answered at the start of the frame after it was made (a
    /// stop request, see StopRequest.h, cancels them instead of waiting).
    void BeginFrame() override;

    struct Transfers;  // internal: the requests in flight, defined by the platform's implementation

private:
    /// Hands `response` to `request` (main thread).
    static void HandOver(HttpRequest& request, HttpResponse response);

    HttpOptions options_;
    std::unique_ptr<Transfers> transfers_;
};

/// Waits until `request` is done (checked once per frame).
detail::SetWait WaitForResponse(std::shared_ptr<const HttpRequest> request);

}  // namespace engine
