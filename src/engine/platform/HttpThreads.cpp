// The Http service of the desktop: each request blocks on a worker thread of its own (FetchBlocking).
#include "engine/platform/Http.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/StopRequest.h"
#include "engine/platform/HttpTransport.h"
#include "engine/scene/Engine.h"

namespace engine {

struct Http::Transfers {
    struct Job {
        std::shared_ptr<HttpRequest> request;
        std::thread worker;
        bool finished = false;   // guarded by mutex
        HttpResponse response;   // written by the worker before `finished`
    };
    /// Waits until every request in flight has finished.
    void WaitForAll();

    std::mutex mutex;
    std::condition_variable finishedOne;     // a worker has finished
    std::vector<std::unique_ptr<Job>> jobs;  // main thread only; the workers touch their own Job under mutex
    std::atomic<bool> cancelled{false};
};

void Http::Transfers::WaitForAll() {
    std::unique_lock lock(mutex);
    const auto allFinished = [this] {
        return std::all_of(jobs.begin(), jobs.end(), [](const auto& job) { return job->finished; });
    };
    // Bounded by the requests' timeouts, or by a stop: a cancelled transfer ends within a second.
    while (!allFinished()) {
        if (StopRequested()) cancelled = true;
        finishedOne.wait_for(lock, std::chrono::milliseconds(20));
    }
}

Http::Http() : transfers_(std::make_unique<Transfers>()) {}

Http::~Http() {
    transfers_->cancelled = true;
    for (auto& job : transfers_->jobs) job->worker.join();
}

std::size_t Http::PendingCount() const { return transfers_->jobs.size(); }

std::shared_ptr<const HttpRequest> Http::Get(std::string url) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    auto job = std::make_unique<Transfers::Job>();
    job->request = request;
    Transfers::Job* raw = job.get();
    Transfers* transfers = transfers_.get();
    job->worker = std::thread([transfers, raw, url = request->Url(), options = options_] {
        HttpResponse response = FetchBlocking(url, options, transfers->cancelled);
        {
            std::lock_guard lock(transfers->mutex);
            raw->response = std::move(response);
            raw->finished = true;
        }
        transfers->finishedOne.notify_all();
    });
    transfers_->jobs.push_back(std::move(job));
    return request;
}

void Http::BeginFrame() {
    auto& jobs = transfers_->jobs;
    if (const Engine* engine = Engine::Current(); engine && engine->Lockstep()) transfers_->WaitForAll();
    std::vector<std::unique_ptr<Transfers::Job>> finished;
    {
        std::lock_guard lock(transfers_->mutex);
        auto done = std::stable_partition(jobs.begin(), jobs.end(), [](const auto& job) { return !job->finished; });
        std::move(done, jobs.end(), std::back_inserter(finished));
        jobs.erase(done, jobs.end());
    }
    for (auto& job : finished) {
        if (job->worker.joinable()) job->worker.join();  // it has written its response and is leaving
        HandOver(*job->request, std::move(job->response));
    }
}

}  // namespace engine
