/*
 * Checks a logger that writes tagged lines to the engine log and, when a Logger component with a
 * text is registered, also appends them to that on-screen text. The static log calls work with no
 * component at all. The component also listens to the engine log, but copies only exceptions from
 * it. Further tests cover which component counts as the instance, the colour tags, and lines from
 * other threads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Logger.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

// Pairs one of the static log functions with the engine level it must produce.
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
        // The listener refers to the lines vector of this pass, so it is removed before that
        // vector goes out of scope.
        engine::Log::MessageReceived().Remove(id);
        EXPECT_EQ(lines, (std::vector<std::pair<std::string, engine::LogLevel>>{{"[Ads] ready", c.level}}));
    }
}

TEST(Logger, MissingLoggerIsNotReported) {
    engine::Engine engine;
    // Capturing from Info upwards would reveal any complaint about the absent logger, and the
    // tagged line has to be the only one.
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

// After the registered logger is destroyed, Instance falls back to a search of the scene. It
// passes over the inactive logger, though that one is older, and finds the second. Once the second
// is gone too, the inactive one still does not count and the result is null.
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

// Each channel is clamped to 0..1, scaled by 255 and written as two hex digits: 0.2 gives 51, or
// 33 in hex, and 0.8 gives 204, or CC. In the last row 2 becomes FF and -1 becomes 00.
TEST(Logger, ColorTagsUseRoundedClampedRgbaHex) {
    for (const ColorCase& c : {ColorCase{{1, 1, 1, 1}, "FFFFFFFF"},
                               ColorCase{{1, 0.5f, 0, 1}, "FF8000FF"},  // 127.5 goes to the even 128
                               ColorCase{{0.2f, 0.4f, 0.6f, 0.8f}, "336699CC"},
                               ColorCase{{2, -1, 0, 1}, "FF0000FF"}}) {
        EXPECT_EQ(Logger::AddColorTags("[Ads] late", c.color), std::string("<color=#") + c.code + ">[Ads] late</color>");
    }
}

/// A scene with a logger whose on-screen text starts as "log".
class OnScreenLog : public ::testing::Test {
protected:
    // The text is a child of the logger's object, so destroying that object takes the text with
    // it.
    OnScreenLog() {
        engine.SetFixedDelta(0.02f);
        engine::SceneObject& o = engine.GetScene().CreateObject("logger");
        o.SetActive(false);  // the text is set before the logger is created, as an editor would
        text = &engine.GetScene().CreateObject("log-text", &o).AddComponent<engine::Text>();
        text->SetText("log");
        logger = &o.AddComponent<Logger>();
        logger->logText = engine::Handle<engine::Text>(text);
        o.SetActive(true);
    }
    engine::Engine engine;
    // Both pointers only refer to components that the scene owns.
    engine::Text* text = nullptr;
    Logger* logger = nullptr;
};

TEST_F(OnScreenLog, EveryLineIsAppendedAfterALineBreak) {
    Logger::Log("Ads", "ready");
    EXPECT_EQ(text->GetText(), "log\n[Ads] ready");
    Logger::LogWarning("Ads", "slow");
    Logger::LogError("Ads", "failed");
    EXPECT_EQ(text->GetText(), "log\n[Ads] ready\n[Ads] slow\n[Ads] failed") << "colours are off by default";
}

TEST_F(OnScreenLog, WarningsAndErrorsTakeTheirColoursWhenEnabled) {
    logger->enableTextColor = true;
    logger->warningColor = {1, 0.5f, 0, 1};
    logger->errorColor = {1, 0, 0, 1};
    Logger::LogWarning("Ads", "slow");
    Logger::LogError("Ads", "failed");
    Logger::Log("Ads", "ready");
    // The tags enclose the whole line, including its "[Ads]" part, while the line break stays
    // outside. Info lines get no tags even with colours enabled.
    EXPECT_EQ(text->GetText(), "log\n<color=#FF8000FF>[Ads] slow</color>\n<color=#FF0000FF>[Ads] failed</color>\n[Ads] ready");
}

TEST_F(OnScreenLog, EngineExceptionsShowWithTheirStackTraceAndOtherEngineLinesDoNot) {
    engine::Log::Warning("engine warning");
    engine::Log::Error("engine error");
    EXPECT_EQ(text->GetText(), "log");

    std::string trace;
    // A second listener catches the stack trace, since its content is not known in advance and the
    // expected text has to be built from it.
    auto id = engine::Log::MessageReceived().Add([&](const std::string&, const std::string& t, engine::LogLevel) { trace = t; });
    engine::Log::Exception("out of range");
    engine::Log::MessageReceived().Remove(id);
    ASSERT_FALSE(trace.empty());
    // The screen shows the trace without its last character. The check above that it is not empty
    // keeps size() - 1 from wrapping around.
    EXPECT_EQ(text->GetText(), "log\nout of range\n" + trace.substr(0, trace.size() - 1));
}

TEST_F(OnScreenLog, LinesLoggedOnOtherThreadsReachOnlyTheEngineLog) {
    testsupport::LogCapture log(engine::LogLevel::Info);
    std::thread([] { Logger::Log("Worker", "done"); }).join();
    // The frame shows that the worker's line was not merely postponed: the on-screen text still
    // does not get it.
    engine.RunFrame();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Worker] done"});
    EXPECT_EQ(text->GetText(), "log");
}

TEST_F(OnScreenLog, ADestroyedLoggerIsUnsubscribedAndTheNextOneCopiesExceptionsOnce) {
    // This text sits on its own top-level object, so it survives when the first logger's object is
    // destroyed.
    engine::Text& otherText = engine.GetScene().CreateObject("other-text").AddComponent<engine::Text>();
    engine.GetScene().DestroyImmediate(logger->GetSceneObject());
    Logger& second = engine.GetScene().CreateObject("second").AddComponent<Logger>();
    second.logText = engine::Handle<engine::Text>(otherText);
    ASSERT_EQ(Logger::Instance(), &second);
    engine::Log::Exception("late");
    const std::string& shown = otherText.GetText();
    EXPECT_TRUE(shown.starts_with("\nlate\n")) << shown;
    // The shown text begins with a line break, so the first "late" starts at index 1. Searching
    // from index 2 skips it and would find only a second copy.
    EXPECT_EQ(shown.find("late", 2), std::string::npos) << "copied once";
}

}  // namespace
}  // namespace Tarnwick
