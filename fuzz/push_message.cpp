// Push message files as the simulated push service reads them from its inbox: any text is
// either a message (a "from" text and an optional "data" object, passed on whole) or refused
// with a reason; none stops the service.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/io/Json.h"
#include "engine/push/PushMessageFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PushMessage message;
    std::string reason;
    const bool read = engine::ReadPushMessage(text, message, reason);
    const engine::JsonNode root = engine::JsonNode::Parse(text);
    const bool isMessage = root.IsObject() && root["from"].IsString() && (!root.HasKey("data") || root["data"].IsObject());
    Check(read == isMessage, "a message exactly when the text is an object with a \"from\" text and no other \"data\"");
    Check(read || !reason.empty(), "a refusal says why");
    if (!read) return 0;
    Check(message.from == root["from"].AsString(), "the sender as written");
    Check(message.data.size() == root["data"].Count(), "every data member passed on");
    return 0;
}
