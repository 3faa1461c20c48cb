/*
 * Does the work of one round of the simulated push service: settle the token, report it, then
 * empty the inbox. Both events wait for a listener, so an unreported token stays pending and
 * messages stay in their folder until a later round finds one. A message file moves from the inbox
 * to the reading folder, and from there is either deleted and raised as an event or moved to the
 * rejected folder. The names in undeliverable_ keep later rounds from trying a stuck file again.
 */
#include "engine/push/SimulatedPushMessaging.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/Files.h"
#include "engine/push/PushMessageFile.h"

namespace engine {

namespace {
constexpr std::string_view kTokenAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kMaxLoggedName = 80;

/// A token shaped like a phone's: an installation id, a colon, then the registration proper.
std::string MakeToken() {
    // Position 22 is the colon, so the token is 22 random characters, the colon, and 140 more: 163
    // in all.
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kTokenAlphabet.size() - 1);
    std::string token;
    for (std::size_t i = 0; i < SimulatedPushMessaging::kTokenLength; ++i)
        token += i == 22 ? ':' : kTokenAlphabet[pick(random)];
    return token;
}

// Checks length and alphabet only, which is enough to turn down an empty, cut-off or foreign file.
bool LooksLikeToken(const std::string& text) {
    return text.size() == SimulatedPushMessaging::kTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return c == ':' || kTokenAlphabet.find(c) != std::string_view::npos;
           });
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Both ends are inclusive, hence the + 1: for " ab\n" first is 1 and last is 2, giving 2
    // characters.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The reading and rejected folders are themselves entries of the inbox; the directory test leaves
// them out.
bool IsMessageFileName(const DirectoryEntry& entry) {
    const std::string& name = entry.name;
    return !entry.isDirectory && !name.empty() && name[0] != '.' && name.size() > 5 && name.ends_with(".json");
}
}  // namespace

std::string SimulatedPushMessaging::TokenPath() const { return settings_.dataDirectory + "/" + kTokenFile; }
std::string SimulatedPushMessaging::InboxPath() const { return settings_.dataDirectory + "/" + kInboxFolder; }

// The test on tokenSaved_ matters when the token could not be written: without it the missing file
// would look deleted, and each round would make another token.
void SimulatedPushMessaging::Round(bool refresh) {
    // A token file deleted while running counts as a refresh (once it had been saved).
    if (refresh || !token_ || (tokenSaved_ && !Files::Exists(TokenPath()))) {
        token_ = LoadOrMakeToken(refresh);
        // Cleared even if the same text was loaded again, so listeners hear of the token after
        // every reload.
        tokenReported_ = false;
    }
    ReportTokenIfDue();
    DeliverInbox();
}

std::string SimulatedPushMessaging::LoadOrMakeToken(bool refresh) {
    const std::string path = TokenPath();
    if (!refresh && Files::Exists(path)) {
        // A file that cannot be read counts as empty, fails the check below and leads to a new
        // token.
        std::string stored = Trimmed(Files::Read(path).value_or(""));
        if (LooksLikeToken(stored)) {
            tokenSaved_ = true;
            return stored;
        }
        Log::Warning("SimulatedPush", "The stored registration token in " + path + " is not one: registering anew");
    }
    std::string token = MakeToken();
    std::string error;
    // The newline is cut off again by Trimmed when the token is read back.
    tokenSaved_ = AtomicFileWriter().Replace(path, token + "\n", &error);
    if (tokenSaved_)
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR);  // a credential: the user's alone
    else
        Log::Warning("SimulatedPush", "The registration token could not be saved (" + error + "): the next start registers anew");
    return token;
}

void SimulatedPushMessaging::ReportTokenIfDue() {
    // With no listener the flag stays unset, so the next round tries again.
    if (!token_ || tokenReported_ || PushMessaging::TokenReceived().Count() == 0) return;
    tokenReported_ = true;
    PushMessaging::TokenReceived().Invoke(*this, TokenReceivedEventArgs{*token_});
}

void SimulatedPushMessaging::DeliverInbox() {
    if (PushMessaging::MessageReceived().Count() == 0) return;  // held until someone listens
    if (!InboxUsable()) return;
    RejectUnfinished();
    std::vector<DirectoryEntry> entries = Files::List(InboxPath());
    // Names already given up on are skipped, or each round would repeat the attempt and its
    // warning.
    std::erase_if(entries, [this](const DirectoryEntry& e) { return !IsMessageFileName(e) || undeliverable_.count(e.name); });
    // Delivery follows the byte order of the names, not the time of arrival: "10.json" comes
    // before "2.json".
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const DirectoryEntry& entry : entries) {
        // Files not yet taken stay in the inbox, where the next start finds them.
        if (Stopping()) return;
        DeliverFile(entry.path, entry.name);
    }
}

// The link is tested anew each round, so an inbox replaced by a real folder is read again; only
// the warning is limited to once.
bool SimulatedPushMessaging::InboxUsable() {
    if (!Files::IsSymbolicLink(InboxPath())) return true;
    if (!inboxRefused_)
        Log::Warning("SimulatedPush", "The message inbox " + PrintableText(InboxPath(), 300) +
                     " is a symbolic link: no messages are read from it");
    inboxRefused_ = true;
    return false;
}

// Must run before this run takes its first file: at that point whatever lies in the reading folder
// was left by an earlier run.
void SimulatedPushMessaging::RejectUnfinished() {
    if (unfinishedChecked_) return;
    unfinishedChecked_ = true;
    for (const DirectoryEntry& entry : Files::List(InboxPath() + "/" + kReadingFolder))
        if (!entry.isDirectory) Reject(entry.path, entry.name, "the game stopped while reading it");
}

void SimulatedPushMessaging::DeliverFile(const std::string& path, const std::string& name) {
    const std::string shown = PrintableText(name, kMaxLoggedName);
    const std::string folder = InboxPath() + "/" + kReadingFolder;
    const std::string taken = folder + "/" + name;
    std::string error;
    if (!Files::CreateDirectories(folder, &error) || !Files::Rename(path, taken, &error)) {
        // If the source is gone, someone else removed or renamed it between listing and taking,
        // which is no error.
        if (!Files::Exists(path)) return;  // taken away meanwhile
        Log::Warning("SimulatedPush", "Message file " + shown + " cannot be taken out of the inbox (" + error +
                     "), so it is not delivered");
        undeliverable_.insert(name);
        return;
    }
    std::optional<std::string> text = Files::Read(taken, &error);
    if (!text) return Reject(taken, name, "cannot be read: " + error);
    MessageReceivedEventArgs args;
    if (!ReadPushMessage(*text, args.message, error)) return Reject(taken, name, error);
    // Removed before the handlers run, so a handler that ends the process loses this message
    // rather than receiving it again at the next start.
    if (std::remove(taken.c_str()) != 0)  // delivered once: it must not come back
        Log::Warning("SimulatedPush", "Message file " + shown + " cannot be removed from " + PrintableText(folder, 300) +
                     "; it is delivered now and set aside at the next start");
    PushMessaging::MessageReceived().Invoke(*this, args);
}

void SimulatedPushMessaging::Reject(const std::string& path, const std::string& name, const std::string& reason) {
    const std::string folder = InboxPath() + "/" + kRejectedFolder;
    std::string error;
    std::string target = folder + "/" + name;
    // Keeps files rejected earlier under the same name: if "a.json" is there, this one becomes
    // "a.json.1", then "a.json.2".
    for (int n = 1; Files::Exists(target); ++n) target = folder + "/" + name + "." + std::to_string(n);
    bool moved = Files::CreateDirectories(folder, &error) && Files::Rename(path, target, &error);
    const std::string shown = PrintableText(name, kMaxLoggedName);
    if (moved) {
        Log::Warning("SimulatedPush", "Message file " + shown + " is not delivered (" + PrintableText(reason, 200) +
                     "): moved to " + PrintableText(target, 300));
    } else {
        Log::Warning("SimulatedPush", "Message file " + shown + " is not delivered (" + PrintableText(reason, 200) +
                     ") and cannot be moved aside (" + error + ")");
        // From here on an inbox file of this name is passed over for the rest of the run.
        undeliverable_.insert(name);
    }
}

}  // namespace engine
