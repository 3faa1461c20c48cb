/*
 * Supplies the log lines of initialisation and a banner height derived from the screen density.
 */
#include "ads/VantorAdsNetworkHandler.h"

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {

void VantorAdsNetworkHandler::DoInitialize() {
    Log("Initializing Vantor Ads");
    LogError("Vantor Ads has not been setup in Mobile Ads Settings");
}

float VantorAdsNetworkHandler::DoGetBannerHeightInPixels() {
    const float dpi = engine::Engine::Instance().GetService<engine::Screen>().Dpi();
    // One such pixel equals one screen pixel at 160 dpi, so 320 dpi gives 320 * 50 / 160 = 100.
    return std::round(dpi * 50 / 160);
}

}  // namespace Tarnwick
