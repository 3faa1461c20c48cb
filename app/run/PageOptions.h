#pragma once
// The options a page address may give (?autoplay, ?fixed-dt=0.0166667): only those that change
// what is shown or how the game is played on that page. Anyone can send a link, so nothing in
// one may decide where data goes or what is trusted (the consent endpoint, the ads settings, the
// ad network, files to read or write).

#include <string_view>
#include <vector>

#include "run/Options.h"

namespace Tarnwick::Spindrop {

/// The option names a page address may use, without their leading "--".
const std::vector<std::string_view>& PageAddressOptions();

/// Parses the page address's query as options (each "--name" or "--name=value"), refusing any
/// option outside PageAddressOptions with the reason.
ParsedOptions ParsePageOptions(const std::vector<std::string>& arguments);

}  // namespace Tarnwick::Spindrop
