#pragma once
// Advertising as `spindrop` runs it: the simulated ads SDK (the desktop and browser builds have
// no phone SDK), the ads settings, and the ads manager with the game's designer values.

#include <string>

#include "Options.h"
#include "engine/base/Math.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {
class MobileAdsManager;
}

namespace Tarnwick::Spindrop {

/// Installs the simulated ads SDK with the network file of `options` (or the default one) and,
/// when `options` names one, the ads settings file; false, with `error` naming the file and the
/// key, when a file is missing or malformed.
bool InstallAds(engine::Engine& engine, const Options& options, std::string& error);

/// Adds the ads manager (consent popup "consent", consent endpoint from `options` if given).
MobileAdsManager& AddAdsManager(engine::Engine& engine, const Options& options);

/// Where a player would tap to get past ads and their questions (screen pixels, y up): the close
/// control of a full-screen ad once its countdown has run out, else the consent popup's
/// non-personalised button. False when neither waits.
bool AdsButton(engine::Vector2& pixels);

/// A full-screen ad covers the game.
bool FullScreenAdShowing();

}  // namespace Tarnwick::Spindrop
