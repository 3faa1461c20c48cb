/*
 * Tests how FirebaseNotificationController logs push events that arrive on a thread other than the
 * one running the scene. FakePushService raises the token and message events, controllers
 * subscribe during an engine frame, and the Lines helper collects what they logged. A test
 * therefore adds controllers, runs a frame, sends events and then compares the lines. The cases
 * cover several subscribers, removal of one, masking of tokens and cleaning of sender text.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/push/PushMessaging.h"
#include "engine/scene/Engine.h"
#include "notifications/FirebaseNotificationController.h"
#include "support/LogCapture.h"

namespace Tarnwick {
namespace {

/// Raises the push events from a thread of its own, as a phone SDK does.
class FakePushService : public engine::PushMessagingService {
public:
    const char* Name() const override { return "fake"; }
    void SendToken(const std::string& token) {
        // Joining at once means the handlers have finished when this returns. It also keeps the
        // captured reference to token valid for the life of the thread and fixes the order of
        // successive events.
        std::thread([&] { engine::PushMessaging::TokenReceived().Invoke(*this, {token}); }).join();
    }
    void SendMessage(const std::string& from) {
        engine::MessageReceivedEventArgs args;
        args.message.from = from;
        std::thread([&] { engine::PushMessaging::MessageReceived().Invoke(*this, args); }).join();
    }
};

// 159 filler characters and a distinct four-character ending make 163, the numbers the masked text
// has to show.
const std::string kToken = std::string(159, 'k') + "Xy3_";

class NotificationControllerTest : public ::testing::Test {
protected:
    FirebaseNotificationController& AddController(const std::string& name) {
        return engine.GetScene().CreateObject(name).AddComponent<FirebaseNotificationController>();
    }
    /// The lines logged on the service's thread since the last call.
    std::vector<std::string> Lines() {
        // Flushing comes before copying so that lines from the service's thread are included.
        // Clearing afterwards makes the next call start from nothing.
        engine::Log::FlushPendingEvents();
        std::vector<std::string> lines = log.Lines();
        log.Clear();
        return lines;
    }

    engine::Engine engine;
    testsupport::LogCapture log{engine::LogLevel::Info};
    FakePushService push;
};

TEST_F(NotificationControllerTest, TwoControllersLogEveryEventTwiceAndATokenRefreshIsMaskedLikeTheFirst) {
    AddController("first");
    AddController("second");
    engine.RunFrame();  // both start and subscribe
    push.SendToken(kToken);
    push.SendToken(std::string(159, 'n') + "abcd");
    push.SendMessage("/topics/news");
    const std::string first = "Received Registration Token: 163 characters, ending in ...Xy3_";
    const std::string refreshed = "Received Registration Token: 163 characters, ending in ...abcd";
    const std::string message = "Received a new message from: /topics/news";
    // Each event reaches both controllers before the next is sent, so the lines come in pairs.
    EXPECT_EQ(Lines(), (std::vector<std::string>{first, first, refreshed, refreshed, message, message}));
}

TEST_F(NotificationControllerTest, ADestroyedControllerIsNoLongerCalled) {
    FirebaseNotificationController& gone = AddController("gone");
    AddController("stays");
    engine.RunFrame();
    engine.GetScene().Destroy(gone.GetSceneObject());
    // The destruction is given a frame to take effect before the message is sent. A controller
    // still subscribed would add a second line.
    engine.RunFrame();
    push.SendMessage("after");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Received a new message from: after"}));
}

// The line feed, carriage return and escape character are dropped, which leaves "[2J" as harmless
// printable text on the same line. A sender of 5000 characters is cut to kMaxSenderLength and
// marked with "...".
TEST_F(NotificationControllerTest, TheSenderCannotForgeLogLinesOrFloodTheLog) {
    AddController("controller");
    engine.RunFrame();
    push.SendMessage("evil\n[error] Save file deleted\r\x1b[2J");
    push.SendMessage(std::string(5000, 'a'));
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Received a new message from: evil[error] Save file deleted[2J");
    EXPECT_EQ(lines[1], "Received a new message from: " + std::string(FirebaseNotificationController::kMaxSenderLength, 'a') + "...");
}

// The ending appears only when it is a small share of the token: 4 of 32 characters is an eighth
// and is shown, while 4 of 20 is not. Short and empty tokens give just their length, with the
// singular for one character.
TEST(NotificationController, MaskedTokenNeverShowsMostOfAToken) {
    struct MaskCase {
        std::string token;
        std::string masked;
    };
    const MaskCase cases[] = {
        {kToken, "163 characters, ending in ...Xy3_"},
        {std::string(32, 'a') , "32 characters, ending in ...aaaa"},
        {"short-token-12345678", "20 characters"},  // four characters would be a fifth of it
        {"x", "1 character"},
        {"", "0 characters"},
    };
    for (const MaskCase& c : cases) EXPECT_EQ(FirebaseNotificationController::MaskedToken(c.token), c.masked) << c.token;
}

}  // namespace
}  // namespace Tarnwick
