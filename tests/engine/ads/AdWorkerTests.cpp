#include "engine/ads/AdWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine::ads {
namespace {

TEST(AdWorkerTest, WaitingForDueJobsReturnsOnceTheyHaveRunAndNotBeforeTheirTime) {
    AdWorker worker;
    std::atomic<int> ran{0};
    // Slow jobs: without the wait the main thread would be past them long before they end.
    auto slowJob = [&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ++ran;
    };
    worker.After(0.5f, slowJob);
    worker.After(1.0f, slowJob);
    worker.AdvanceClock(0.4);
    worker.WaitForDueJobs();
    EXPECT_EQ(ran, 0);
    worker.AdvanceClock(0.5);
    worker.WaitForDueJobs();
    EXPECT_EQ(ran, 1);
    worker.AdvanceClock(2.0);
    worker.WaitForDueJobs();
    EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace engine::ads
