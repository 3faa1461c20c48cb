/*
 * Resolves asset names to files below one assets folder and loads them as text or as a JSON
 * object. Both loaders build their paths from AssetsDirectory, so an override affects later loads
 * only. Failures are logged here, and callers see just an absent result.
 */
#include "engine/io/Resources.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine::Resources {

namespace {
std::string& Override() {
    static std::string path;
    return path;
}

constexpr const char* kTextExtensions[] = {".json", ".txt"};
}  // namespace

std::string AssetsDirectory() { return Override().empty() ? std::string(SPINDROP_ASSETS_DIR) : Override(); }

// Trailing slashes go because paths are joined with "/": "/data//" becomes "/data", while a lone
// "/" stays.
void SetAssetsDirectory(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    Override() = std::move(path);
}

std::string TextResourcePath(std::string_view name) {
    const std::string stem = AssetsDirectory() + "/" + std::string(name);
    // Order matters: with both files present, .json wins.
    for (const char* extension : kTextExtensions)
        if (Files::Exists(stem + extension)) return stem + extension;
    return stem + kTextExtensions[0];
}

std::optional<std::string> LoadText(std::string_view name) {
    const std::string stem = AssetsDirectory() + "/" + std::string(name);
    const std::string path = TextResourcePath(name);
    // TextResourcePath returns a .json path even when neither file exists, so this check separates
    // a missing resource from an unreadable one.
    if (Files::Exists(path)) {
        std::string reason;
        if (auto text = Files::Read(path, &reason)) return text;
        Log::Warning("Resources", "Cannot read text resource " + path + ": " + reason);
        return std::nullopt;
    }
    Log::Warning("Resources", "No text resource \"" + std::string(name) + "\" (looked for " + stem +
                 ".json and " + stem + ".txt)");
    return std::nullopt;
}

JsonNode LoadSettings(std::string_view name) {
    const std::string path = AssetsDirectory() + "/settings/" + std::string(name) + ".json";
    if (!Files::Exists(path)) return {};
    std::string reason;
    std::optional<std::string> text = Files::Read(path, &reason);
    JsonNode asset;
    if (text) asset = JsonNode::Parse(*text, &reason);
    // An array parses without error and leaves no reason, so one is supplied for the warning.
    if (asset && !asset.IsObject()) reason = "the top level is not an object";
    if (asset.IsObject()) return asset;
    Log::Warning("Resources", "Settings asset " + path + " cannot be used: " + reason);
    return {};
}

}  // namespace engine::Resources
