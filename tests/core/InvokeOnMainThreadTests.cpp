/*
 * Checks a dispatcher that takes callbacks from any thread and runs them on the main thread during
 * the next frame. Action stores a callback with an optional argument, and RunFrame empties the
 * queue in order. The fixture creates the dispatcher in advance, because a callback queued without
 * one is dropped. Tests compare what ran after a frame with what was queued.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/InvokeOnMainThread.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

class InvokeOnMainThreadTest : public ::testing::Test {
protected:
    InvokeOnMainThreadTest() {
        engine.SetFixedDelta(0.02f);
        InvokeOnMainThread::CreateInstance();
    }
    // The callback keeps a reference to the vector, which must therefore live until the frame that
    // runs it. It expects an int argument; any other content makes any_cast throw.
    InvokeOnMainThread::Callback Record(std::vector<int>& into) {
        return [&into](const std::any& arg) { into.push_back(std::any_cast<int>(arg)); };
    }
    engine::Engine engine;
};

TEST_F(InvokeOnMainThreadTest, CallbacksQueuedOnAnotherThreadRunInOrderAtTheNextFrameOnTheMainThread) {
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::thread producer([&] {
        // The number travels as the argument, copied at each call, so each callback sees its own
        // value and not the loop variable's last one.
        for (int i = 1; i <= 3; ++i)
            InvokeOnMainThread::Action([&](const std::any& arg) {
                ran.push_back(std::any_cast<int>(arg));
                threads.push_back(std::this_thread::get_id());
            }, i);
    });
    // Joining first ensures that all three callbacks are queued before the frame, and the empty
    // list then shows that Action ran none of them itself.
    producer.join();
    EXPECT_TRUE(ran.empty());
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST_F(InvokeOnMainThreadTest, CallbackQueuedByACallbackRunsInTheSameBatch) {
    std::vector<int> ran;
    InvokeOnMainThread::Action([&](const std::any&) {
        ran.push_back(1);
        InvokeOnMainThread::Action(Record(ran), 2);  // the lock is re-entrant: no deadlock
    });
    engine.RunFrame();
    // One frame is enough for both: the queue is drained until it is empty, including entries
    // added while draining.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(InvokeOnMainThreadTest, ThrowingCallbackIsLoggedAndTheOnesBehindItStillRun) {
    testsupport::LogCapture log;
    std::vector<int> ran;
    InvokeOnMainThread::Action(Record(ran), 1);
    InvokeOnMainThread::Action([](const std::any&) { throw std::runtime_error("ad closed twice"); });
    // An int is not a std::exception and has no message text, so it takes the separate log line
    // for unknown exceptions.
    InvokeOnMainThread::Action([](const std::any&) { throw 42; });
    InvokeOnMainThread::Action(Record(ran), 3);
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[InvokeOnMainThread] A queued callback failed: ad closed twice",
        "[InvokeOnMainThread] A queued callback failed with an unknown exception."}));
    log.Clear();
    engine.RunFrame();  // a failed callback is gone, not retried
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InvokeOnMainThreadTest, OneDispatcherSurvivesSceneChanges) {
    // The fixture has already created the dispatcher, so this second call must add nothing.
    InvokeOnMainThread::CreateInstance();
    engine::Scene& scene = engine.GetScene();
    EXPECT_EQ(scene.FindObjectsOfType<InvokeOnMainThread>().size(), 1u);
    scene.CreateObject("level");
    scene.UnloadScene();
    EXPECT_EQ(scene.Find("level"), nullptr);
    ASSERT_NE(scene.Find("InvokeOnMainThread"), nullptr);
    std::vector<int> ran;
    InvokeOnMainThread::Action(Record(ran), 7);
    engine.RunFrame();
    EXPECT_EQ(ran, std::vector<int>{7});
}

// A plain TEST, because the fixture would create the dispatcher up front. Creating one afterwards
// must not bring the dropped callback back.
TEST(InvokeOnMainThread, ActionWithoutADispatcherIsDroppedWithAnError) {
    engine::Engine engine;
    testsupport::LogCapture log;
    bool ran = false;
    InvokeOnMainThread::Action([&](const std::any&) { ran = true; });
    InvokeOnMainThread::CreateInstance();
    engine.RunFrame();
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[InvokeOnMainThread] Action called before CreateInstance; the callback is dropped."}));
}

}  // namespace
}  // namespace Tarnwick
