/*
 * Turns the text of one message file into a PushMessage, checking the root, the sender and the
 * payload in that order and stopping with a reason at the first that does not fit.
 */
#include "engine/push/PushMessageFile.h"

#include "engine/io/Json.h"

namespace engine {

bool ReadPushMessage(std::string_view text, PushMessage& message, std::string& reason) {
    std::string error;
    JsonNode root = JsonNode::Parse(text, &error);
    if (!root.IsObject()) {
        reason = root ? "not a JSON object" : "not JSON: " + error;
        return false;
    }
    JsonNode from = root["from"];
    if (!from.IsString()) {
        reason = "no \"from\" text";
        return false;
    }
    JsonNode data = root["data"];
    if (data && !data.IsObject()) {
        reason = "\"data\" is not an object";
        return false;
    }
    // Cleared only once every check has passed, so a failed read leaves the caller's message as it
    // was.
    message = {};
    message.from = from.AsString();
    // Keys and values side by side: a lookup per key would cost the square of a large message.
    const std::vector<std::string> keys = data.Keys();
    const std::vector<JsonNode> values = data.Elements();
    message.data.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        message.data.emplace_back(keys[i], values[i].IsObject() || values[i].IsArray() ? values[i].Dump() : values[i].AsString());
    return true;
}

}  // namespace engine
