/*
 * Connects a scene component to the push messaging events and logs what arrives. Start registers
 * one handler per event and keeps the ids, which OnDestroy needs to remove them again. Tokens pass
 * through MaskedToken before they reach the log.
 */
#include "notifications/FirebaseNotificationController.h"

#include "engine/base/Log.h"
#include "engine/base/PrintableText.h"

namespace Tarnwick {

namespace {
/// Below this length even four characters would give away too much of a token.
constexpr std::size_t kShortestTokenShowingAnEnd = 32;
constexpr std::size_t kShownEnd = 4;
}  // namespace

// The ids are deliberately not copied: with them, destroying the copy would remove the original's
// handlers.
FirebaseNotificationController::FirebaseNotificationController(const FirebaseNotificationController& other)
    : engine::ComponentOf<FirebaseNotificationController>(other) {}

void FirebaseNotificationController::Start() {
    // Both handlers capture this, so the component must stay alive at the same address until
    // OnDestroy has removed them.
    tokenSubscription_ = engine::PushMessaging::TokenReceived().Add(
        [this](const engine::PushMessagingService& sender, const engine::TokenReceivedEventArgs& token) {
            OnTokenReceived(sender, token);
        });
    messageSubscription_ = engine::PushMessaging::MessageReceived().Add(
        [this](const engine::PushMessagingService& sender, const engine::MessageReceivedEventArgs& e) {
            OnMessageReceived(sender, e);
        });
}

void FirebaseNotificationController::OnDestroy() {
    engine::PushMessaging::TokenReceived().Remove(tokenSubscription_);
    engine::PushMessaging::MessageReceived().Remove(messageSubscription_);
    tokenSubscription_ = messageSubscription_ = 0;
}

void FirebaseNotificationController::OnTokenReceived(const engine::PushMessagingService&,
                                                     const engine::TokenReceivedEventArgs& token) {
    engine::Log::Info("Received Registration Token: " + MaskedToken(token.token));
}

void FirebaseNotificationController::OnMessageReceived(const engine::PushMessagingService&,
                                                       const engine::MessageReceivedEventArgs& e) {
    engine::Log::Info("Received a new message from: " + engine::PrintableText(e.message.from, kMaxSenderLength));
}

std::string FirebaseNotificationController::MaskedToken(std::string_view token) {
    std::string masked = std::to_string(token.size()) + (token.size() == 1 ? " character" : " characters");
    // The length test also keeps the subtraction from wrapping below zero. A token of 163
    // characters shows those from index 159 on; one of 31 shows only "31 characters".
    if (token.size() >= kShortestTokenShowingAnEnd)
        masked += ", ending in ..." + engine::PrintableText(token.substr(token.size() - kShownEnd), kShownEnd);
    return masked;
}

}  // namespace Tarnwick
