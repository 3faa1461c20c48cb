// The answer of the consent-configuration endpoint: any body reads as one of the three
// locations, and only a JSON object with the boolean key reads as known.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ads/UserLocationResponse.h"
#include "engine/io/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const Tarnwick::UserLocation location = Tarnwick::ParseUserLocationResponse(body);
    const engine::JsonNode answer = engine::JsonNode::Parse(body)["is_request_in_eea_or_unknown"];
    const Tarnwick::UserLocation expected = !answer.IsBool() ? Tarnwick::UserLocation::Unknown
                                            : answer.AsBool() ? Tarnwick::UserLocation::InEEA
                                                              : Tarnwick::UserLocation::NotInEEA;
    fuzzsupport::Check(location == expected, "the location follows the boolean, and only the boolean");
    return 0;
}
