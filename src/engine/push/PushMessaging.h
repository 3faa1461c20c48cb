#pragma once
// Push messaging: what the application hears from the phone's push service. Two
// application-wide events, raised by whichever backend runs (the simulated one on a desktop, a
// phone SDK later) on a thread of the backend's own, never on the main thread. Handlers must
// therefore only do what is safe from another thread (write a log line, queue work for the main
// thread), and must unsubscribe before what they touch goes away.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ConcurrentEvent.h"
#include "engine/scene/Service.h"

namespace engine {

class PushMessagingService;

/// The device's registration with the push service.
struct TokenReceivedEventArgs {
    std::string token;  ///< the registration token: a credential, never to be logged whole
};

/// One message the push service delivered.
struct PushMessage {
    std::string from;  ///< the sender as the service reports it: remote text
    std::vector<std::pair<std::string, std::string>> data;  ///< the data payload, key and value, in order
};

struct MessageReceivedEventArgs {
    PushMessage message;
};

namespace PushMessaging {
/// Raised (sender, args) when the device got a registration token, and again whenever the
/// token changes.
ConcurrentEvent<const PushMessagingService&, const TokenReceivedEventArgs&>& TokenReceived();
/// Raised (sender, args) once for every message delivered to the device.
ConcurrentEvent<const PushMessagingService&, const MessageReceivedEventArgs&>& MessageReceived();
}  // namespace PushMessaging

/// A push messaging backend; the engine owns it as a service, and it stops raising events
/// before it is destroyed.
class PushMessagingService : public Service {
public:
    /// Which backend this is ("simulated"), for log lines.
    virtual const char* Name() const = 0;
};

}  // namespace engine
