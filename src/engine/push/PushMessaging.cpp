/*
 * Holds the two application-wide push events as function-local statics. Each is built on first
 * use, which C++ makes thread-safe, so a subscriber and a backend thread reach the same object
 * whichever comes first.
 */
#include "engine/push/PushMessaging.h"

namespace engine::PushMessaging {

ConcurrentEvent<const PushMessagingService&, const TokenReceivedEventArgs&>& TokenReceived() {
    static ConcurrentEvent<const PushMessagingService&, const TokenReceivedEventArgs&> event;
    return event;
}

ConcurrentEvent<const PushMessagingService&, const MessageReceivedEventArgs&>& MessageReceived() {
    static ConcurrentEvent<const PushMessagingService&, const MessageReceivedEventArgs&> event;
    return event;
}

}  // namespace engine::PushMessaging
