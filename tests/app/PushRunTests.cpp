/*
 * Runs the whole game headless three times on one data folder and reads back what its log says
 * about push messages. A message file placed in the inbox before the first run is reported there
 * and not again in the second. The registration token lives in the data folder, so the first two
 * runs log the same line for it, and the refreshing third run logs a different one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/GameRun.h"
#include "engine/io/Files.h"
#include "engine/push/SimulatedPushMessaging.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

// Returns the whole lines of `text` that contain `part`, in order; a last line without a newline
// counts too.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find(part) != std::string::npos) found.push_back(line);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

TEST(PushRun, AHeadlessGameLogsADroppedMessageOnceAndTheSameMaskedTokenOnEveryStart) {
    testsupport::TempDirectory folder;
    const std::string data = folder / "data";
    ASSERT_TRUE(engine::Files::Write(data + "/push_inbox/hello.json", R"({"from": "/topics/news", "data": {"title": "Hi"}})"));
    auto run = [&](const std::string& log, bool refresh) {
        Options options;
        options.headless = true;
        options.seconds = 2;  // runs far faster than real time; the service keeps pace with the game
        options.dataDir = data;
        options.logFile = folder / log;
        options.pushRefresh = refresh;
        options.consentEndpoint = testsupport::LocalHttpServer::RefusingUrl();  // no request leaves the machine
        EXPECT_EQ(RunApp(options, ComposeGame), kExitOk);
        return engine::Files::Read(options.logFile).value_or("");
    };
    auto storedToken = [&] { return engine::Files::Read(data + "/push_token").value_or(""); };
    // The declarators run left to right, so `token` is read after the second run and before the
    // third replaces it.
    const std::string first = run("first.txt", false), second = run("second.txt", false), token = storedToken();
    const std::string refreshed = run("third.txt", true), newToken = storedToken();

    EXPECT_EQ(LinesWith(first, "Received a new message from: "),
              (std::vector<std::string>{"[info] Received a new message from: /topics/news"}));
    EXPECT_TRUE(LinesWith(second, "Received a new message from: ").empty());
    // Makes the 150-character prefix searched for below a full one; an empty prefix would be found
    // in any text.
    ASSERT_GE(token.size(), 150u);
    ASSERT_NE(newToken, token);
    for (const std::string* log : {&first, &second})
        EXPECT_EQ(log->find(token.substr(0, 150)), std::string::npos) << "the token itself never reaches the log";
    EXPECT_EQ(refreshed.find(newToken.substr(0, 150)), std::string::npos);
    std::vector<std::string> tokenLines = LinesWith(first, "Received Registration Token: ");
    ASSERT_EQ(tokenLines.size(), 1u);
    EXPECT_EQ(LinesWith(second, "Received Registration Token: "), tokenLines);
    std::vector<std::string> refreshedLines = LinesWith(refreshed, "Received Registration Token: ");
    ASSERT_EQ(refreshedLines.size(), 1u);
    // The logged form still tells two tokens apart.
    EXPECT_NE(refreshedLines, tokenLines);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
