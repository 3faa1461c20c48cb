#pragma once
// Advertising as `spindrop` runs it: the simulated ads SDK (a desktop has no phone SDK) or the
// browser host's ads, the ads settings, and the ads manager with the game's designer values.

#include <string>

#include "run/Options.h"
#include "engine/base/Math.h"
#include "engine/scene/Engine.h"

namespace Tarnwick {
class MobileAdsManager;
}

namespace Tarnwick::Spindrop {

/// Sets up where ads come from (`options.ads`): the simulated ads SDK with the network file of
/// `options` (or the default one); the host page's ads through the SDK the page installed, with
/// the host's consent and no banner; or no ads at all. Reads the ads settings file `options`
/// names, if any. False, with `error` naming the file and the key, when a file is missing or
/// malformed.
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

/// A full-screen ad covers the game (the simulated network's or the host page's).
bool FullScreenAdShowing();

}  // namespace Tarnwick::Spindrop
