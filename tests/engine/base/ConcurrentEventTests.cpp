/*
 * Exercises ConcurrentEvent across threads and under changes made from inside a handler. The
 * handlers report through captured locals and atomics, which the test bodies read back to see who
 * was called and when. The tests cover a removal that has to wait, removals from within a call,
 * and handlers coming and going while another thread keeps raising.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/ConcurrentEvent.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Has no time limit, so a flag that is never set hangs the test.
void WaitFor(const std::atomic<bool>& flag) {
    while (!flag) std::this_thread::yield();
}

TEST(ConcurrentEvent, RemoveReturnsOnlyOnceTheHandlerRunningOnAnotherThreadHasFinished) {
    ConcurrentEvent<int> event;
    std::atomic<bool> entered = false, finished = false;
    SubscriptionId id = event.Add([&](int) {
        entered = true;
        // Keeps the handler busy while Remove is called; a Remove that did not wait would return
        // with finished still false.
        std::this_thread::sleep_for(50ms);
        finished = true;
    });
    std::thread raiser([&] { event.Invoke(1); });
    WaitFor(entered);
    EXPECT_TRUE(event.Remove(id));
    EXPECT_TRUE(finished);  // an unsubscribed object is never inside its handler any more
    raiser.join();
}

TEST(ConcurrentEvent, HandlersRemovedMeanwhileAreSkippedAndSelfRemovalDoesNotWait) {
    ConcurrentEvent<> event;
    std::vector<int> calls;
    // Declared before the handlers, which capture them by reference and read them only during
    // Invoke, when both have been assigned.
    SubscriptionId second = 0, first = 0;
    first = event.Add([&] {
        calls.push_back(1);
        event.Remove(first);   // itself: must not wait for its own call
        event.Remove(second);  // a later one: skipped in this very call
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Add([&] { calls.push_back(3); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(event.Count(), 1u);
    EXPECT_FALSE(event.Remove(second));
}

TEST(ConcurrentEvent, SubscribingAndUnsubscribingWhileAnotherThreadRaisesLosesNothing) {
    ConcurrentEvent<int> event;
    std::atomic<int> steadyCalls = 0;
    event.Add([&](int) { ++steadyCalls; });
    std::atomic<bool> stop = false;
    std::thread raiser([&] {
        while (!stop) event.Invoke(0);
    });
    for (int i = 0; i < 2000; ++i) {
        auto alive = std::make_unique<int>(i);
        SubscriptionId id = event.Add([p = alive.get()](int) { volatile int read = *p; (void)read; });
        event.Remove(id);
        alive.reset();  // freed right after Remove: a handler still running would read freed memory
    }
    // Needs one more call after all the churn, so a lost steady handler shows up as a hang here.
    int before = steadyCalls;
    while (steadyCalls == before) std::this_thread::yield();
    stop = true;
    raiser.join();
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace engine
