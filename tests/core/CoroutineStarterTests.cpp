/*
 * Checks that CoroutineStarter runs a routine on a scene object of its own, named "routine", and
 * removes that object once the routine ends, whether it finishes or throws. The frame step of 0.02
 * s is longer than the routines' waits of 0.01 s, so one RunFrame carries a routine past one wait.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoroutineStarter.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

// The routine keeps a reference to steps across its waits, so the vector must outlive it. With 2
// frames it records 0, 1 and finally 2.
engine::Routine CountFrames(int frames, std::vector<int>& steps) {
    for (int i = 0; i < frames; ++i) {
        steps.push_back(i);
        co_await engine::WaitSeconds(0.01f);
    }
    steps.push_back(frames);
}

engine::Routine FailAfterOneFrame() {
    co_await engine::WaitSeconds(0.01f);
    throw std::runtime_error("broken");
}

class CoroutineStarterTest : public ::testing::Test {
protected:
    CoroutineStarterTest() { engine.SetFixedDelta(0.02f); }
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
};

TEST_F(CoroutineStarterTest, RoutineRunsOnATemporaryObjectThatGoesWhenItEnds) {
    std::vector<int> steps;
    CoroutineStarter::Start(CountFrames(2, steps));
    EXPECT_EQ(steps, std::vector<int>{0});  // runs at once up to its first wait
    EXPECT_NE(scene.Find("routine"), nullptr);
    engine.RunFrame();
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_NE(scene.Find("routine"), nullptr);
    engine.RunFrame();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // The routine's last step ran in the frame before; its object is expected to be gone one frame
    // later.
    engine.RunFrame();
    EXPECT_EQ(scene.Find("routine"), nullptr);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(CoroutineStarterTest, FailedRoutineStillRemovesItsObject) {
    testsupport::LogCapture log;
    CoroutineStarter::Start(FailAfterOneFrame());
    engine.RunFrame();
    engine.RunFrame();
    EXPECT_EQ(scene.Find("routine"), nullptr);
    // The exception does not escape RunFrame: it ends the routine and becomes one log line.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"routine failed: broken"});
}

}  // namespace
}  // namespace Tarnwick
