#pragma once
// Reads the answer of the ad network's consent-configuration endpoint: a JSON object whose
// "is_request_in_eea_or_unknown" holds a boolean. Outside input: anything else (not JSON, not
// an object, the key missing, a string "false" instead of the boolean) reads as Unknown.

#include <string_view>

#include "ads/AdTypes.h"

namespace Tarnwick {

/// InEEA for the boolean true, NotInEEA for false, Unknown for every other body.
UserLocation ParseUserLocationResponse(std::string_view body);

}  // namespace Tarnwick
