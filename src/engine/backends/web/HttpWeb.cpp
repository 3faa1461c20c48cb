// The Http service in the browser build, which has one thread: each GET is the page's own
// asynchronous fetch (XMLHttpRequest, through emscripten), answered on the main thread between
// frames and handed over at the start of the next frame. The browser verifies TLS and follows
// redirects; only http and https are asked for.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/platform/Http.h"
#include "engine/platform/LinkOpener.h"

namespace engine {

struct Http::Transfers {
    struct Job {
        std::shared_ptr<HttpRequest> request;
        emscripten_fetch_t* fetch = nullptr;  // while in flight
        std::size_t maxBodyBytes = 0;
        bool finished = false;
        HttpResponse response;
    };
    std::vector<std::unique_ptr<Job>> jobs;
};

namespace {

using Job = Http::Transfers::Job;

void Finished(emscripten_fetch_t* fetch) {
    if (!fetch->userData) return;  // being closed by ~Http: nobody is left to tell
    auto& job = *static_cast<Job*>(fetch->userData);
    HttpResponse& response = job.response;
    response.status = fetch->status;
    if (fetch->numBytes > job.maxBodyBytes) {
        response.error = "the response body exceeds the limit of " + std::to_string(job.maxBodyBytes) + " bytes";
    } else if (fetch->status == 0) {
        response.error = "no answer (network error, timeout or a refused cross-origin request)";
    } else {
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        if (fetch->status < 200 || fetch->status >= 300) response.error = "HTTP error " + std::to_string(fetch->status);
    }
    job.finished = true;
    job.fetch = nullptr;
    emscripten_fetch_close(fetch);
}

}  // namespace

Http::Http() : transfers_(std::make_unique<Transfers>()) {}

Http::~Http() {
    for (auto& job : transfers_->jobs)
        if (job->fetch) {
            job->fetch->userData = nullptr;
            emscripten_fetch_close(job->fetch);  // aborts the transfer
        }
}

std::size_t Http::PendingCount() const { return transfers_->jobs.size(); }

std::shared_ptr<const HttpRequest> Http::Get(std::string url) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    auto job = std::make_unique<Transfers::Job>();
    job->request = request;
    job->maxBodyBytes = options_.maxBodyBytes;
    if (!LinkOpener::IsWebLink(request->Url())) {
        job->response.error = "only http and https URLs are fetched";
        job->finished = true;
    } else {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        // The browser has one limit for the whole request: the longer of the two.
        attributes.timeoutMSecs = static_cast<unsigned long>(std::max(options_.connectTimeout, options_.totalTimeout) * 1000.0f);
        attributes.userData = job.get();
        attributes.onsuccess = Finished;
        attributes.onerror = Finished;
        emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request->Url().c_str());
        if (!job->finished) job->fetch = fetch;  // (a fetch that failed at once has been closed)
        if (!fetch && !job->finished) {
            job->response.error = "cannot start an HTTP transfer";
            job->finished = true;
        }
    }
    transfers_->jobs.push_back(std::move(job));
    return request;
}

void Http::BeginFrame() {
    auto& jobs = transfers_->jobs;
    // No waiting here, even in lockstep: on the page's only thread the answer arrives between frames.
    auto done = std::stable_partition(jobs.begin(), jobs.end(), [](const auto& job) { return !job->finished; });
    std::vector<std::unique_ptr<Transfers::Job>> finished;
    std::move(done, jobs.end(), std::back_inserter(finished));
    jobs.erase(done, jobs.end());
    for (auto& job : finished) HandOver(*job->request, std::move(job->response));
}

}  // namespace engine
