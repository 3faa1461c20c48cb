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

class GameManager;

/// Adds the ads manager (consent popup "consent", consent endpoint from `options` if given).
/// With `playFirst`, a first start (no level completed yet) goes straight to play: the manager's
/// start-up (the EEA check, the consent question, the banner and every ad) waits until that
/// game's first completed level.
MobileAdsManager& AddAdsManager(engine::Engine& engine, const Options& options, GameManager* playFirst = nullptr);

/// Where a player would tap to get past ads and their questions (screen pixels, y up): the close
/// control of a full-screen ad once its countdown has run out, else the consent popup's
/// non-personalised button. False when neither waits.
bool AdsButton(engine::Vector2& pixels);

/// A full-screen ad covers the game.
bool FullScreenAdShowing();

}  // namespace Tarnwick::Spindrop
