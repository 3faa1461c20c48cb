#pragma once
// The push service of a desktop run, acting like a phone's: on a thread of its own it registers
// after a short delay and reports a registration token, then delivers the messages that arrive.
//
// The token is random (163 characters, like a phone's), made once and kept in the file
// "push_token" of the data folder (readable by the user only), so later starts report the same
// one; a deleted token file, or refreshToken, makes a new one and reports it again. Messages
// arrive as JSON files dropped into the folder "push_inbox" of the data folder,
// {"from": "...", "data": {"key": "value", ...}}: each is delivered once and then removed. A file
// is moved to "push_inbox/reading" before it is read, so that one which stops the game while it
// is read is not read again at the next start: it is moved, like a file that is not such a
// message, to "push_inbox/rejected" with a warning. Write a message file under another name (a
// leading dot, or not ending in ".json") and rename it into place, so it is never read
// half-written. An inbox that is a symbolic link is refused: messages come from the data folder.
//
// Like the phone SDK, it holds its token and its messages until the application listens.
// The browser build has one thread: there the service does its rounds on the frame loop.

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/push/PushMessaging.h"

namespace engine {

struct SimulatedPushSettings {
    std::string dataDirectory;  ///< where the token file and the inbox live
    bool refreshToken = false;  ///< make a new token at start even if one is stored
    /// How long registering takes, and how often the inbox is looked at: each wait ends after
    /// this much wall-clock time or frame time (the frames' unscaled deltas, which run on while
    /// the game is paused), whichever passes first, and a frame does not begin while the service
    /// is behind, so a headless run that goes faster than real time sees the service as a
    /// real-time run would.
    std::chrono::milliseconds registrationDelay{80};
    std::chrono::milliseconds pollInterval{100};
};

class SimulatedPushMessaging : public PushMessagingService {
public:
    static constexpr const char* kTokenFile = "push_token";
    static constexpr const char* kInboxFolder = "push_inbox";
    static constexpr const char* kReadingFolder = "reading";    ///< inside the inbox
    static constexpr const char* kRejectedFolder = "rejected";  ///< inside the inbox
    static constexpr std::size_t kTokenLength = 163;

    /// Starts the service's thread (in the browser: its rounds on the frame loop).
    explicit SimulatedPushMessaging(SimulatedPushSettings settings);
    /// Stops the thread; no event is raised after this returns.
    ~SimulatedPushMessaging() override;
    SimulatedPushMessaging(const SimulatedPushMessaging&) = delete;
    SimulatedPushMessaging& operator=(const SimulatedPushMessaging&) = delete;

    const char* Name() const override { return "simulated"; }
    /// Main thread: tells the service's thread how far the frames' clock has gone, and lets it
    /// catch up (a quarter of a second at most) when a wait of its own has run out on that clock.
    void BeginFrame() override;

    /// Makes a new token and reports it again, as the service does when it rotates a token.
    void RefreshToken();

    std::string TokenPath() const;
    std::string InboxPath() const;

    struct Pacing;  // internal: the service's thread and its waits, defined by the platform's implementation

private:
    /// One round of the service: a token made or loaded when due (`refresh`: a new one was
    /// asked for), reported when someone listens, and the inbox delivered.
    void Round(bool refresh);
    /// A stop was asked for (the service's thread checks between messages).
    bool Stopping() const;
    /// The stored token, or a new one (saved) when there is none or a refresh was asked for.
    std::string LoadOrMakeToken(bool refresh);
    void ReportTokenIfDue();
    void DeliverInbox();
    /// Whether the inbox may be read; says once when it may not.
    bool InboxUsable();
    /// Moves aside what an earlier run left in the reading folder.
    void RejectUnfinished();
    /// One message file: taken out of the inbox, then delivered and removed, or moved aside.
    void DeliverFile(const std::string& path, const std::string& name);
    void Reject(const std::string& path, const std::string& name, const std::string& reason);

    SimulatedPushSettings settings_;
    std::unique_ptr<Pacing> pacing_;
    // The service thread's own state.
    std::optional<std::string> token_;  // known token
    bool tokenReported_ = false;
    bool tokenSaved_ = false;  // the token file holds token_
    std::set<std::string> undeliverable_;  // message files that could not be taken or moved aside
    bool unfinishedChecked_ = false;      // the reading folder has been looked at this run
    bool inboxRefused_ = false;           // the warning about a linked inbox has been given
};

}  // namespace engine
