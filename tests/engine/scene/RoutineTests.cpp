/*
 * Drives coroutine routines through whole frames of a fixed 0.1 s and checks when each part of
 * them runs. The routines append to a list of steps, so its content after each RunFrame shows how
 * far they have come. Covered are timed waits, nesting, stopping and failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Host : public ComponentOf<Host> {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { engine.SetFixedDelta(0.1f); }
    Engine engine;
    // Built from engine, so the order of these members matters.
    Host& host = engine.GetScene().CreateObject("host").AddComponent<Host>();
    std::vector<std::string> steps;
};

// Holds the vector by reference across its waits, so the vector must outlive any step still to
// run.
Routine Waiter(std::vector<std::string>& steps) {
    steps.push_back("begin");
    co_await WaitSeconds(0.25f);
    steps.push_back("after 0.25s");
    co_await WaitEndOfFrame();
    steps.push_back("end of frame");
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesOnGameTime) {
    host.StartRoutine(Waiter(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    engine.RunFrame();  // t = 0.1
    engine.RunFrame();  // t = 0.2
    EXPECT_EQ(steps.size(), 1u);
    engine.RunFrame();  // t = 0.3: resumes, then reaches the end of this frame
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "after 0.25s", "end of frame"}));
}

Routine Child(std::vector<std::string>& steps) {
    co_await WaitSeconds(0.15f);
    steps.push_back("child done");
}

Routine Parent(std::vector<std::string>& steps) {
    co_await Child(steps);
    steps.push_back("parent resumed");
}

TEST_F(RoutineTest, AwaitingANestedRoutineWaitsForIt) {
    host.StartRoutine(Parent(steps));
    engine.RunFrame();
    // At t = 0.1 the child's 0.15 s are not over; they are at t = 0.2.
    EXPECT_TRUE(steps.empty());
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(steps, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(RoutineTest, StopByHandleAndByDestroyingTheOwner) {
    RoutineHandle h = host.StartRoutine(Waiter(steps));
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    host.StopRoutine(h);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    RoutineHandle h2 = host.StartRoutine(Waiter(steps));
    engine.GetScene().Destroy(host.GetSceneObject());
    engine.RunFrame();
    EXPECT_FALSE(engine.Routines().IsRunning(h2));
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    // Each start ran to its first wait at once, hence two entries. The five frames cover 0.5 s,
    // well past the 0.25 s wait, so a routine still alive would have added more.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "begin"}));
}

// Waits first, so the exception comes out while the frame resumes it and not inside StartRoutine.
Routine Thrower() {
    co_await WaitEndOfFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAsExceptionAndStops) {
    std::vector<std::string> lines;
    auto id = Log::MessageReceived().Add([&](const std::string& m, const std::string&, LogLevel level) {
        if (level == LogLevel::Exception) lines.push_back(m);
    });
    RoutineHandle h = host.StartRoutine(Thrower());
    engine.RunFrame();
    // The handler refers to the local lines, so it must be gone before the test returns.
    Log::MessageReceived().Remove(id);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    EXPECT_EQ(lines, (std::vector<std::string>{"routine failed: boom"}));
}

}  // namespace
