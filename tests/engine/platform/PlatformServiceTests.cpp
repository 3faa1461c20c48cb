/*
 * Covers two services that reach outside the engine: opening web links through an external
 * command, and calls to an Android activity, which desktop builds drop. For links, a small shell
 * script takes the place of the browser and records its argument in a file, which the tests
 * compare with the URL. Refusals and failed starts are checked through the return value and the
 * exact log lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/ActivityBridge.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
    // With `sh -c`, the first word after the script becomes $0, here the output path, and the URL
    // that the service appends becomes $1. printf '%s' adds no newline, so the file can be
    // compared exactly.
    void SetUp() override {
        // Stands in for the browser opener: writes the argument it was given to `received`.
        opener.SetOpenerCommand({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", received.string()});
    }
    // Reads the file only once no opener is running, so that a half-written one is not picked up.
    // A file that was never created reads as an empty string.
    std::string WaitForReceived() {
        auto start = std::chrono::steady_clock::now();
        while (opener.RunningOpeners() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) engine.RunFrame();
        std::ifstream in(received);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    Engine engine;
    LinkOpener& opener = engine.GetService<LinkOpener>();
    // Order matters: `dir` is taken from this folder and `received` from `dir`, each initialised
    // in turn.
    testsupport::TempDirectory folder;  // one per test: ctest runs the tests side by side
    std::filesystem::path dir = folder.Path();
    std::filesystem::path received = dir / "received.txt";
};

TEST_F(LinkOpenerTest, AWebLinkReachesTheOpenerAsOneUntouchedArgument) {
    // Were the URL read by a shell, the command substitution would create the sentinel file.
    std::filesystem::path sentinel = dir / "sentinel";
    // Holds a space, quotes, an ampersand, a semicolon, a pipe and a substitution, each of which a
    // shell would act on if the text were part of its script.
    std::string url = "https://example.org/a b?x=1&y='2';$(touch " + sentinel.string() + ")|\"z\"";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitForReceived(), url);
    EXPECT_FALSE(std::filesystem::exists(sentinel));
    EXPECT_EQ(opener.RunningOpeners(), 0u);
}

// Upper-case schemes are accepted, and the link is passed on as written, not lowercased.
TEST_F(LinkOpenerTest, SchemesAreMatchedInAnyCase) {
    ASSERT_TRUE(opener.Open("HTTP://Example.org/"));
    EXPECT_EQ(WaitForReceived(), "HTTP://Example.org/");
}

TEST_F(LinkOpenerTest, AnythingButAWebLinkIsRefusedWithAWarning) {
    const char* refused[] = {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.org/", "mailto:a@example.org",
                             "http://", "https:/example.org", "--help", " https://example.org/", ""};
    for (const char* url : refused) {
        // A fresh capture per link, so each comparison sees just that link's single warning.
        testsupport::LogCapture log;
        EXPECT_FALSE(opener.Open(url)) << url;
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[LinkOpener] refused to open \"" + std::string(url) +
                                                         "\": only http and https links are opened"}));
    }
    EXPECT_EQ(opener.RunningOpeners(), 0u);
    // The script would have created this file, so its absence shows that no opener ran for any of
    // the links.
    EXPECT_FALSE(std::filesystem::exists(received));
}

TEST_F(LinkOpenerTest, AMissingOpenerIsAWarning) {
    opener.SetOpenerCommand({"spindrop-no-such-opener"});
    testsupport::LogCapture log;
    // The failed start is known by the time Open returns, so no frame has to run first.
    EXPECT_FALSE(opener.Open("https://example.org/"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[LinkOpener] cannot start spindrop-no-such-opener: No such file or directory"}));
}

// The logged call shows how arguments are written: strings in quotes with inner quotes escaped,
// numbers and booleans bare. Typed calls return a value-initialised result, 0 for int and "" for a
// string.
TEST(ActivityBridgeTest, OnDesktopACallIsLoggedAndDroppedAndATypedCallGivesTheDefault) {
    testsupport::LogCapture log(LogLevel::Info);
    ActivityBridge::Call("showToast", {std::string("Saved \"game\""), 3, 2.5, true});
    EXPECT_EQ(ActivityBridge::Call<int>("getBatteryLevel"), 0);
    EXPECT_EQ(ActivityBridge::Call<std::string>("getDeviceName", {std::int64_t{7}}), "");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call "
                               "showToast(\"Saved \\\"game\\\"\", 3, 2.5, true)",
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call getBatteryLevel()",
                               "[ActivityBridge] there is no Android activity on this platform; dropped the call getDeviceName(7)",
                           }));
}

}  // namespace
