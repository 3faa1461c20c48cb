/*
 * Checks how a SingletonComponent type fills its single slot, refuses a second occupant and
 * recovers once the occupant is gone. Each test builds its own Engine, adds a small counting
 * component to scene objects and compares what the static lookups Exists and Instance report.
 * Captured log lines are compared whole, so the wording and number of the warnings are tested too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

class Manager : public SingletonComponent<Manager> {
public:
    int awakeCalls = 0;
    void Awake() override {
        SingletonComponent::Awake();
        // Counted after the base call has returned, so a count of 1 on a refused component shows
        // that the refusal did not cut its Awake short.
        ++awakeCalls;
    }
};

TEST(SingletonComponent, MissingInstanceWarnsOnEveryLookupButExistsStaysSilent) {
    engine::Engine engine;
    testsupport::LogCapture log;
    EXPECT_FALSE(Manager::Exists());
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The repeated lookup shows that a miss is not remembered: two calls give two warnings, and
    // Exists adds none.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[SingletonComponent] Returning null instance for component of type Tarnwick::(anonymous namespace)::Manager.",
        "[SingletonComponent] Returning null instance for component of type Tarnwick::(anonymous namespace)::Manager."}));
}

TEST(SingletonComponent, SecondInstanceStaysUnregisteredAndStillRunsItsOwnCreation) {
    engine::Engine engine;
    testsupport::LogCapture log;
    auto& first = engine.GetScene().CreateObject("a").AddComponent<Manager>();
    auto& second = engine.GetScene().CreateObject("b").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(second.awakeCalls, 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[SingletonComponent] Instance already set for type Tarnwick::(anonymous namespace)::Manager"}));
}

TEST(SingletonComponent, DestroyedInstanceIsFoundAgainBySearch) {
    engine::Engine engine;
    auto& first = engine.GetScene().CreateObject("a").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    // No frame is run before the next check, so the slot must read as empty as soon as this call
    // returns.
    engine.GetScene().DestroyImmediate(first.GetSceneObject());
    EXPECT_FALSE(Manager::Exists());
    auto& replacement = engine.GetScene().CreateObject("c").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &replacement);
}

}  // namespace
}  // namespace Tarnwick
