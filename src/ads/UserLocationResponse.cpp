/*
 * Narrows the parsed body in two checks, the object before the key lookup and the boolean before
 * AsBool, so neither step meets an unexpected type.
 */
#include "ads/UserLocationResponse.h"

#include "engine/io/Json.h"

namespace Tarnwick {

UserLocation ParseUserLocationResponse(std::string_view body) {
    const engine::JsonNode answer = engine::JsonNode::Parse(body);
    if (!answer.IsObject()) return UserLocation::Unknown;
    const engine::JsonNode inEea = answer["is_request_in_eea_or_unknown"];
    if (!inEea.IsBool()) return UserLocation::Unknown;
    return inEea.AsBool() ? UserLocation::InEEA : UserLocation::NotInEEA;
}

}  // namespace Tarnwick
