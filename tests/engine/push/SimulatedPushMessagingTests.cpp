/*
 * Runs the simulated push service on a temporary folder, with real files and the service's own
 * thread, and checks the tokens and messages it delivers. Tests drop message files into the inbox,
 * start the service and poll a Recorder until the expected events have come, because delivery is
 * asynchronous. A file leaves the inbox for a reading folder before it is parsed, and a malformed
 * one ends up in the rejected folder with its text unchanged. The events are reached through
 * static functions rather than a service object, so one Recorder can follow several services in
 * turn.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/push/SimulatedPushMessaging.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

/// What the push events delivered, as they arrive on the service's thread.
class Recorder {
public:
    // The handlers capture this, so a recorder must stay at its address until the destructor has
    // removed them. A running service may call a handler before this body ends; the mutex and the
    // lists are already built by then.
    Recorder() {
        tokenId_ = PushMessaging::TokenReceived().Add([this](const PushMessagingService&, const TokenReceivedEventArgs& e) {
            std::lock_guard lock(mutex_);
            tokens_.push_back(e.token);
            // Sticky: one token delivered on the test's thread keeps it true, whatever comes
            // later.
            onTestThread_ = onTestThread_ || std::this_thread::get_id() == testThread_;
        });
        messageId_ = PushMessaging::MessageReceived().Add([this](const PushMessagingService&, const MessageReceivedEventArgs& e) {
            std::lock_guard lock(mutex_);
            messages_.push_back(e.message);
        });
    }
    ~Recorder() {
        PushMessaging::TokenReceived().Remove(tokenId_);
        PushMessaging::MessageReceived().Remove(messageId_);
    }
    // Returns a copy made under the lock, so the caller can read it while the service's thread
    // goes on adding.
    std::vector<std::string> Tokens() {
        std::lock_guard lock(mutex_);
        return tokens_;
    }
    std::vector<PushMessage> Messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    bool OnTestThread() {
        std::lock_guard lock(mutex_);
        return onTestThread_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> tokens_;
    std::vector<PushMessage> messages_;
    // Taken at construction, so the recorder has to be made on the thread that runs the test.
    const std::thread::id testThread_ = std::this_thread::get_id();
    bool onTestThread_ = false;
    SubscriptionId tokenId_ = 0, messageId_ = 0;
};

/// Waits (up to a generous limit, for a loaded machine) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

// Short delays keep the tests quick and give their fixed sleeps a meaning: at 5 ms a poll, a 30 ms
// sleep spans about six polls.
SimulatedPushSettings Fast(const std::string& folder, bool refresh = false) {
    SimulatedPushSettings s;
    s.dataDirectory = folder;
    s.refreshToken = refresh;
    s.registrationDelay = 1ms;
    s.pollInterval = 5ms;
    return s;
}

// Writes under a dotted name, which the service skips, and then renames, so a running service
// cannot pick up half a file. A failed ASSERT here leaves only this helper, not the calling test.
void DropMessage(const std::string& folder, const std::string& name, const std::string& text) {
    std::string inbox = folder + "/" + SimulatedPushMessaging::kInboxFolder;
    ASSERT_TRUE(Files::Write(inbox + "/." + name, text));
    ASSERT_TRUE(Files::Rename(inbox + "/." + name, inbox + "/" + name));
}

TEST(SimulatedPushMessaging, TokenIsMadeOnceKeptForTheUserAloneAndReplacedOnRefreshOrDeletion) {
    testsupport::TempDirectory dir;
    // Outlives the three services below, so its token count runs on through them: 1, then 2 and 3,
    // then 4 and 5.
    Recorder recorder;
    std::string first;
    {
        SimulatedPushMessaging push(Fast(dir.Path()));
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 1; }));
        first = recorder.Tokens()[0];
        EXPECT_GE(first.size(), 150u);
        EXPECT_FALSE(recorder.OnTestThread());
        struct stat info {};
        ASSERT_EQ(::stat(push.TokenPath().c_str(), &info), 0);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write
        // for the owner only.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    {
        SimulatedPushMessaging again(Fast(dir.Path()));
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 2; }));
        EXPECT_EQ(recorder.Tokens()[1], first);  // a later start reports the same registration

        // Removed while the service runs, which must notice the loss and register anew without a
        // restart.
        std::filesystem::remove(again.TokenPath());
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 3; }));
        EXPECT_NE(recorder.Tokens()[2], first);
        // Read straight after the event, so the new token must be in the file before it is
        // announced. The file holds the token and a line end.
        EXPECT_EQ(Files::Read(again.TokenPath()).value_or(""), recorder.Tokens()[2] + "\n");
    }
    {
        // With refresh set, the start itself replaces the stored token; RefreshToken then does the
        // same in a running service.
        SimulatedPushMessaging refreshed(Fast(dir.Path(), true));
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 4; }));
        EXPECT_NE(recorder.Tokens()[3], recorder.Tokens()[2]);
        refreshed.RefreshToken();
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 5; }));
        EXPECT_NE(recorder.Tokens()[4], recorder.Tokens()[3]);
    }
}

TEST(SimulatedPushMessaging, MessageFilesAreDeliveredOnceAndMalformedOnesMovedAside) {
    testsupport::TempDirectory dir;
    const std::string inbox = dir / SimulatedPushMessaging::kInboxFolder;
    ASSERT_TRUE(Files::CreateDirectories(inbox));
    // The numbered names and the order of dropping both put the offer first, and the checks below
    // rely on that order.
    DropMessage(dir.Path(), "1-offer.json", R"({"from": "/topics/offers", "data": {"title": "Sale", "count": 3}})");
    DropMessage(dir.Path(), "2-plain.json", R"({"from": "1234567890"})");
    struct Malformed {
        const char* name;
        const char* text;
    };
    // Each breaks a different rule: text cut short, a list instead of an object, no sender, a
    // sender that is a number, and data that is not an object.
    const Malformed malformed[] = {
        {"3-cut.json", R"({"from": "x", "data": {)"},
        {"4-list.json", R"([{"from": "x"}])"},
        {"5-nofrom.json", R"({"data": {}})"},
        {"6-numberfrom.json", R"({"from": 7, "data": {}})"},
        {"7-datatext.json", R"({"from": "x", "data": "hello"})"},
    };
    for (const Malformed& m : malformed) DropMessage(dir.Path(), m.name, m.text);
    // Both hold well-formed messages, so only their names, a leading dot and a .txt ending, can
    // keep them from being delivered.
    ASSERT_TRUE(Files::Write(inbox + "/.being-written.json", R"({"from": "later"})"));
    ASSERT_TRUE(Files::Write(inbox + "/notes.txt", R"({"from": "not a message file"})"));

    Recorder recorder;
    SimulatedPushMessaging push(Fast(dir.Path()));
    // Waiting for all the rejected files first shows that the malformed ones were handled before
    // anything is checked.
    ASSERT_TRUE(Eventually([&] { return Files::List(inbox + "/rejected").size() == std::size(malformed); }));
    ASSERT_TRUE(Eventually([&] { return recorder.Messages().size() == 2; }));
    std::this_thread::sleep_for(30ms);  // several more polls: nothing is delivered twice

    std::vector<PushMessage> messages = recorder.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].from, "/topics/offers");
    // The number 3 arrives as the text "3", and the pairs keep the order they have in the file.
    EXPECT_EQ(messages[0].data, (std::vector<std::pair<std::string, std::string>>{{"title", "Sale"}, {"count", "3"}}));
    EXPECT_EQ(messages[1].from, "1234567890");
    EXPECT_TRUE(messages[1].data.empty());
    for (const Malformed& m : malformed) {
        EXPECT_FALSE(Files::Exists(inbox + "/" + m.name)) << m.name;
        EXPECT_EQ(Files::Read(inbox + "/rejected/" + m.name).value_or(""), m.text) << m.name;
    }
    EXPECT_FALSE(Files::Exists(inbox + "/1-offer.json"));
    EXPECT_TRUE(Files::Exists(inbox + "/.being-written.json"));
    EXPECT_TRUE(Files::Exists(inbox + "/notes.txt"));
}

// A file that stops the game while it is read (a stack overflow deep in a parse, a kill) must
// not stop every later start too: it leaves the inbox before it is read.
TEST(SimulatedPushMessaging, AFileThatCannotBeReadSafelyLeavesTheInboxAndIsNeverReadAgain) {
    testsupport::TempDirectory dir;
    const std::string inbox = dir / SimulatedPushMessaging::kInboxFolder;
    const std::string deep = R"({"from": "x", "data": {"k": )" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    DropMessage(dir.Path(), "deep.json", deep);
    const std::string unfinished = R"({"from": "last run"})";  // left behind by a run that stopped reading it
    // Well-formed on purpose: it would be delivered from the inbox, so it is the place where it
    // lies at the start that gets it rejected.
    ASSERT_TRUE(Files::Write(inbox + "/" + SimulatedPushMessaging::kReadingFolder + "/stopped.json", unfinished));
    DropMessage(dir.Path(), "fine.json", R"({"from": "fine"})");

    testsupport::LogCapture log;
    Recorder recorder;
    {
        SimulatedPushMessaging push(Fast(dir.Path()));
        // Two rejected files are expected, deep.json and stopped.json, while the file beside them
        // still gets through.
        ASSERT_TRUE(Eventually([&] { return recorder.Messages().size() == 1 && Files::List(inbox + "/rejected").size() == 2; }));
    }
    EXPECT_EQ(recorder.Messages()[0].from, "fine");
    EXPECT_EQ(Files::Read(inbox + "/rejected/deep.json").value_or(""), deep);
    EXPECT_EQ(Files::Read(inbox + "/rejected/stopped.json").value_or(""), unfinished);
    EXPECT_FALSE(Files::Exists(inbox + "/deep.json"));
    EXPECT_TRUE(Files::List(inbox + "/" + SimulatedPushMessaging::kReadingFolder).empty());
    Log::FlushPendingEvents();
    // The text before the first bracket is 28 characters long, so column 91 is the 63rd bracket.
    // With the two objects around it that makes level 65, the first one past 64.
    EXPECT_TRUE(log.Contains("Message file deep.json is not delivered (not JSON: parse error at line 1, column 91: nested deeper than 64 levels)")) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("Message file stopped.json is not delivered (the game stopped while reading it)"));
}

TEST(SimulatedPushMessaging, DeliversAMessageOfManyKeysWhole) {
    testsupport::TempDirectory dir;
    constexpr int kKeys = 140000;
    std::string text = R"({"from": "bulk", "data": {)";
    // The first key goes without a comma: "k0":"v", then ,"k1":"v" and so on up to k139999.
    for (int i = 0; i < kKeys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"v\"";
    DropMessage(dir.Path(), "bulk.json", text + "}}");
    Recorder recorder;
    SimulatedPushMessaging push(Fast(dir.Path()));
    ASSERT_TRUE(Eventually([&] { return recorder.Messages().size() == 1; }));
    // Kept in a variable because each call to Messages() copies all 140000 pairs.
    const PushMessage message = recorder.Messages()[0];
    ASSERT_EQ(message.data.size(), static_cast<std::size_t>(kKeys));
    EXPECT_EQ(message.data[kKeys - 1], (std::pair<std::string, std::string>{"k139999", "v"}));
}

TEST(SimulatedPushMessaging, RefusesAnInboxThatIsALinkWithOneWarning) {
    testsupport::TempDirectory dir;
    const std::string elsewhere = dir / "elsewhere";
    ASSERT_TRUE(Files::Write(elsewhere + "/planted.json", R"({"from": "planted"})"));
    // The inbox itself is the link, and a well-formed message waits behind it, so an empty result
    // can only come from refusing the link.
    std::filesystem::create_directory_symlink(elsewhere, dir / SimulatedPushMessaging::kInboxFolder);
    testsupport::LogCapture log;
    Recorder recorder;
    {
        SimulatedPushMessaging push(Fast(dir.Path()));
        // The token shows that the service is up; without it, the missing message would prove
        // nothing.
        ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 1; }));
        std::this_thread::sleep_for(50ms);  // several polls
    }
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_TRUE(Files::Exists(elsewhere + "/planted.json"));
    Log::FlushPendingEvents();
    // About ten polls fit into the sleep above, yet the warning may appear just once.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(), [](const std::string& l) { return l.find("is a symbolic link") != std::string::npos; }), 1);
}

TEST(SimulatedPushMessaging, HoldsItsTokenAndMessagesUntilTheApplicationListens) {
    testsupport::TempDirectory dir;
    ASSERT_TRUE(Files::CreateDirectories(dir / SimulatedPushMessaging::kInboxFolder));
    DropMessage(dir.Path(), "early.json", R"({"from": "early"})");
    SimulatedPushMessaging push(Fast(dir.Path()));
    // The token is made and stored with nobody listening; only its announcement waits.
    ASSERT_TRUE(Eventually([&] { return Files::Exists(push.TokenPath()); }));
    std::this_thread::sleep_for(30ms);
    // Still in the inbox after several polls: a message taken out now would have no one to go to.
    EXPECT_TRUE(Files::Exists(push.InboxPath() + "/early.json"));

    // Made after the service here, unlike in the other tests: subscribing late must bring both the
    // held token and the held message.
    Recorder recorder;
    ASSERT_TRUE(Eventually([&] { return recorder.Tokens().size() == 1 && recorder.Messages().size() == 1; }));
    EXPECT_EQ(recorder.Messages()[0].from, "early");
}

}  // namespace
}  // namespace engine
