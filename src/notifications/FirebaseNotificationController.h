#pragma once
// Writes one log line for each event of the push messaging service: the device's registration
// token (masked: it is a credential) and every message received (with its sender, made safe for
// the log). The events arrive on the service's thread; the handlers only write a log line.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/push/PushMessaging.h"
#include "engine/scene/Component.h"

namespace Tarnwick {

class FirebaseNotificationController : public engine::ComponentOf<FirebaseNotificationController> {
public:
    /// Longest sender written to the log, in bytes; longer ones are cut.
    static constexpr std::size_t kMaxSenderLength = 128;

    FirebaseNotificationController() = default;
    /// A copy starts without subscriptions of its own.
    FirebaseNotificationController(const FirebaseNotificationController& other);

    /// Subscribes to the token event, then to the message event.
    void Start() override;
    /// Unsubscribes; returns once neither handler runs on the service's thread any more.
    void OnDestroy() override;

    /// Logs "Received Registration Token: " and the token's masked form.
    void OnTokenReceived(const engine::PushMessagingService& sender, const engine::TokenReceivedEventArgs& token);
    /// Logs "Received a new message from: " and the message's sender.
    void OnMessageReceived(const engine::PushMessagingService& sender, const engine::MessageReceivedEventArgs& e);

    /// What the log shows of a token: its length, and its last four characters when that is a
    /// small part of it ("163 characters, ending in ...Xy3_"; a short token shows only its length).
    static std::string MaskedToken(std::string_view token);

private:
    engine::SubscriptionId tokenSubscription_ = 0;
    engine::SubscriptionId messageSubscription_ = 0;
};

}  // namespace Tarnwick
