/*
 * Holds the current banner provider as a plain, non-owning pointer, which is null until one
 * registers.
 */
#include "ui/IBannerAds.h"

namespace Tarnwick {

namespace {
IBannerAds* current = nullptr;
}

IBannerAds::~IBannerAds() {
    if (current == this) current = nullptr;
}

IBannerAds* IBannerAds::Current() { return current; }

void IBannerAds::SetCurrent(IBannerAds* ads) { current = ads; }

}  // namespace Tarnwick
