#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Logger.h"
#include "engine/Engine.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

struct LevelCase {
    std::function<void(std::string_view, std::string_view)> log;
    engine::LogLevel level;
};

TEST(Logger, WritesTaggedLinesAtTheirLevel) {
    engine::Engine engine;
    for (const LevelCase& c : {LevelCase{Logger::Log, engine::LogLevel::Info},
                               LevelCase{Logger::LogWarning, engine::LogLevel::Warning},
                               LevelCase{Logger::LogError, engine::LogLevel::Error}}) {
        std::vector<std::pair<std::string, engine::LogLevel>> lines;
        auto id = engine::Log::MessageReceived().Add(
            [&](const std::string& m, const std::string&, engine::LogLevel l) { lines.emplace_back(m, l); });
        c.log("Ads", "ready");
        engine::Log::MessageReceived().Remove(id);
        EXPECT_EQ(lines, (std::vector<std::pair<std::string, engine::LogLevel>>{{"[Ads] ready", c.level}}));
    }
}

TEST(Logger, MissingLoggerIsNotReported) {
    engine::Engine engine;
    testsupport::LogCapture log(engine::LogLevel::Info);
    EXPECT_EQ(Logger::Instance(), nullptr);
    Logger::Log("Ads", "ready");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Ads] ready"}));
}

TEST(Logger, SecondLoggerWarnsAndStaysUnregistered) {
    engine::Engine engine;
    testsupport::LogCapture log;
    Logger& first = engine.GetScene().CreateObject("a").AddComponent<Logger>();
    engine.GetScene().CreateObject("b").AddComponent<Logger>();
    EXPECT_EQ(Logger::Instance(), &first);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Logger] There is more than one Logger in the scene."}));
}

TEST(Logger, DestroyedLoggerCountsAsAbsentAndTheSceneIsSearchedForAnActiveOne) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Logger& first = scene.CreateObject("first").AddComponent<Logger>();
    engine::SceneObject& asleep = scene.CreateObject("inactive");
    asleep.SetActive(false);
    asleep.AddComponent<Logger>();
    Logger& unregistered = scene.CreateObject("second").AddComponent<Logger>();
    scene.DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(Logger::Instance(), &unregistered);
    scene.DestroyImmediate(unregistered.GetSceneObject());
    EXPECT_EQ(Logger::Instance(), nullptr);
}

struct ColorCase {
    engine::Color color;
    const char* code;
};

TEST(Logger, ColorTagsUseRoundedClampedRgbaHex) {
    for (const ColorCase& c : {ColorCase{{1, 1, 1, 1}, "FFFFFFFF"},
                               ColorCase{{1, 0.5f, 0, 1}, "FF8000FF"},  // 127.5 goes to the even 128
                               ColorCase{{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
                               ColorCase{{2, -1, 0, 1}, "FF0000FF"}}) {
        EXPECT_EQ(Logger::AddColorTags("[Ads] late", c.color), std::string("<color=#") + c.code + ">[Ads] late</color>");
    }
}

}  // namespace
}  // namespace Tarnwick
