/*
 * Turns the consent and location enumerations into fixed names for log lines; a number outside the
 * enumeration comes out as "Unknown", just as the Unknown value does.
 */
#include "ads/AdTypes.h"

namespace Tarnwick {

std::string_view ToString(ConsentType consent) {
    switch (consent) {
        case ConsentType::Personalized: return "Personalized";
        case ConsentType::NonPersonalized: return "NonPersonalized";
        case ConsentType::Unknown: break;
    }
    return "Unknown";
}

std::string_view ToString(UserLocation location) {
    switch (location) {
        case UserLocation::InEEA: return "InEEA";
        case UserLocation::NotInEEA: return "NotInEEA";
        case UserLocation::Unknown: break;
    }
    return "Unknown";
}

}  // namespace Tarnwick
