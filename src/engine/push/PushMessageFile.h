#pragma once
// The text of a message file of the simulated push service:
// {"from": "...", "data": {"key": "value", ...}}. Values that are not strings are passed on as
// their JSON text (numbers and booleans as written, objects and arrays compact).

#include <string>
#include <string_view>

#include "engine/push/PushMessaging.h"

namespace engine {

/// Reads `text` into `message`; false, with the reason (never quoting the text), when it is
/// not such a message.
bool ReadPushMessage(std::string_view text, PushMessage& message, std::string& reason);

}  // namespace engine
