#include "ToolConfig.h"

#include <cstdio>
#include <optional>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "geometry/DesignerValues.h"

namespace Tarnwick::Spindrop::LevelTool {

bool LoadToolConfig(const std::string& path, ToolConfig& out, std::string& error) {
    std::string parseError;
    const std::optional<std::string> text = engine::Files::Read(path, &parseError);
    if (!text) {
        error = "config " + path + ": cannot be read (" + parseError + ")";
        return false;
    }
    const engine::JsonNode json = engine::JsonNode::Parse(*text, &parseError);
    if (!json.IsObject()) {
        error = "config " + path + ": holds no JSON object (" + (json.IsArray() ? "the top level is an array" : parseError) + ")";
        return false;
    }
    std::string keyError;
    // The game config keeps them in its "game" object; a plain object of designer values works too.
    const engine::JsonNode values = json.HasKey("game") ? json["game"] : json;
    if (ReadDesignerValues(values, out.geometry, out.balls, keyError)) return true;
    error = "config " + path + ": " + keyError;
    return false;
}

bool LoadConfigOption(const CommandLine& commandLine, ToolConfig& config) {
    if (!commandLine.Has("--config")) return true;
    std::string error;
    if (LoadToolConfig(commandLine.Option("--config"), config, error)) return true;
    std::fprintf(stderr, "spindrop-levels: %s\n", error.c_str());
    return false;
}

}  // namespace Tarnwick::Spindrop::LevelTool
