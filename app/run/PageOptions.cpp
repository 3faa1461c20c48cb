/*
 * Checks the options taken from a page address against a fixed list of permitted names before
 * ParseOptions sees them. The first name outside the list refuses the whole address, and nothing
 * is parsed.
 */
#include "run/PageOptions.h"

#include <algorithm>

#include "engine/base/PrintableText.h"

namespace Tarnwick::Spindrop {

const std::vector<std::string_view>& PageAddressOptions() {
    static const std::vector<std::string_view> names = {
        "autoplay", "fixed-dt", "screen", "safe-area", "ui-demo", "list-demo", "frames", "seconds", "levels",
        "ads",       // asks for the simulated ad network instead of the host page's
        "daily",     // the daily maze of a given date
    };
    return names;
}

ParsedOptions ParsePageOptions(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view>& allowed = PageAddressOptions();
    for (const std::string& argument : arguments) {
        // Without '=', find gives npos and the whole argument is the name; "--frames=10" gives
        // "frames". A value as its own argument ("--frames", "10") is refused, since "10" is no
        // listed name.
        std::string_view name = std::string_view(argument).substr(0, argument.find('='));
        if (name.starts_with("--")) name.remove_prefix(2);
        if (std::find(allowed.begin(), allowed.end(), name) != allowed.end()) continue;
        ParsedOptions refused;
        refused.error = "\"" + engine::PrintableText(std::string(name), 40) + "\" cannot be given in the page address";
        return refused;
    }
    return ParseOptions(arguments);
}

}  // namespace Tarnwick::Spindrop
