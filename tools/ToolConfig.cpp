/*
 * Fills a ToolConfig from JSON in two layers. LoadToolConfig prints nothing and hands errors and
 * warnings back as text, while LoadConfigOption picks the file, calls it and prints what comes
 * back to stderr, so a command only has to stop when it gets false.
 */
#include "ToolConfig.h"

#include <cstdio>
#include <optional>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "geometry/DesignerValues.h"

namespace Tarnwick::Spindrop::LevelTool {

bool LoadToolConfig(const std::string& path, ToolConfig& out, std::string& error, std::vector<std::string>* warnings) {
    std::string parseError;
    const std::optional<std::string> text = engine::Files::Read(path, &parseError);
    if (!text) {
        error = "config " + path + ": cannot be read (" + parseError + ")";
        return false;
    }
    const engine::JsonNode json = engine::JsonNode::Parse(*text, &parseError);
    // A parse failure and valid JSON of the wrong kind both end here. An array parses without an
    // error text, so the message names that case itself. `out` is still untouched at this point.
    if (!json.IsObject()) {
        error = "config " + path + ": holds no JSON object (" + (json.IsArray() ? "the top level is an array" : parseError) + ")";
        return false;
    }
    std::string keyError;
    // The game config keeps them in its "game" object; a plain object of designer values works too.
    const engine::JsonNode values = json.HasKey("game") ? json["game"] : json;
    if (!ReadDesignerValues(values, out.geometry, out.balls, keyError)) {
        error = "config " + path + ": " + keyError;
        return false;
    }
    // Reached only once the values have been read, so an unknown key never turns success into
    // failure. A null `warnings` skips the search for such keys.
    if (warnings)
        for (const std::string& key : UnknownDesignerKeys(values))
            warnings->push_back("config " + path + ": \"" + key + "\" is not a designer value and is ignored (misspelt?)");
    return true;
}

bool LoadConfigOption(const CommandLine& commandLine, ToolConfig& config) {
    // Without --config, the game's own values: levels made or checked with them are the ones
    // the game accepts.
    const bool given = commandLine.Has("--config");
    const std::string path = given ? commandLine.Option("--config") : engine::Resources::AssetsDirectory() + "/game.json";
    // Only the default file may be absent: `config` then stays as the caller made it and the load
    // counts as a success. A missing file named with --config goes on to LoadToolConfig and fails
    // there.
    if (!given && !engine::Files::Exists(path)) return true;
    std::string error;
    std::vector<std::string> warnings;
    const bool ok = LoadToolConfig(path, config, error, &warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "spindrop-levels: warning: %s\n", warning.c_str());
    if (ok) return true;
    std::fprintf(stderr, "spindrop-levels: %s\n", error.c_str());
    return false;
}

}  // namespace Tarnwick::Spindrop::LevelTool
