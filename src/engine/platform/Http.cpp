#include "engine/platform/Http.h"

#include <algorithm>
#include <chrono>

#include "engine/base/StopRequest.h"
#include "engine/platform/HttpTransport.h"
#include "engine/scene/Engine.h"

namespace engine {

Http::Http() = default;

Http::~Http() {
    cancelled_ = true;
    for (auto& job : jobs_) job->worker.join();
}

std::shared_ptr<const HttpRequest> Http::Get(std::string url) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    auto job = std::make_unique<Job>();
    job->request = request;
    Job* raw = job.get();
    job->worker = std::thread([this, raw, url = request->Url(), options = options_] {
        HttpResponse response = FetchBlocking(url, options, cancelled_);
        {
            std::lock_guard lock(mutex_);
            raw->response = std::move(response);
            raw->finished = true;
        }
        finishedOne_.notify_all();
    });
    jobs_.push_back(std::move(job));
    return request;
}

void Http::WaitForAll() {
    std::unique_lock lock(mutex_);
    const auto allFinished = [this] {
        return std::all_of(jobs_.begin(), jobs_.end(), [](const auto& job) { return job->finished; });
    };
    // Bounded by the requests' timeouts, or by a stop: a cancelled transfer ends within a second.
    while (!allFinished()) {
        if (StopRequested()) cancelled_ = true;
        finishedOne_.wait_for(lock, std::chrono::milliseconds(20));
    }
}

void Http::BeginFrame() {
    if (const Engine* engine = Engine::Current(); engine && engine->Lockstep()) WaitForAll();
    std::vector<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(mutex_);
        auto done = std::stable_partition(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job->finished; });
        std::move(done, jobs_.end(), std::back_inserter(finished));
        jobs_.erase(done, jobs_.end());
    }
    for (auto& job : finished) {
        if (job->worker.joinable()) job->worker.join();  // it has written its response and is leaving
        job->request->response_ = std::move(job->response);
        job->request->done_ = true;
    }
}

detail::SetWait WaitForResponse(std::shared_ptr<const HttpRequest> request) {
    return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace engine
