/*
 * Draws one level file as a square-sized PNG preview. Arguments are checked first, then the
 * designer values are loaded, then the level is judged usable, and only then is geometry built,
 * drawn and written. Bad arguments or config return 2, while an unusable level or a failed write
 * returns 1.
 */
#include <cstdio>

#include "Commands.h"
#include "geometry/LevelValidation.h"
#include "geometry/LevelPreview.h"
#include "ToolConfig.h"
#include "engine/io/PngFile.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop::LevelTool {

namespace {

/// Why the arguments cannot be used ("" when they can); reads the picture size into `size`.
std::string ArgumentError(const CommandLine& commandLine, int& size) {
    if (commandLine.files.size() != 1) return "give exactly one level file";
    if (!commandLine.Has("-o")) return "give the picture file with -o OUT.png";
    // The range test relies on `size` having been parsed first, which the short-circuit
    // guarantees. Without the option the caller's 768 stays; 16 and 8192 pass, 15 fails.
    if (commandLine.Has("--size") && (!ParseIntArgument(commandLine.Option("--size"), size) || size < 16 || size > 8192))
        return "--size must be a whole number of pixels from 16 to 8192";
    return {};
}

}  // namespace

int RunPreview(const std::vector<std::string>& args) {
    CommandLine commandLine;
    std::string error;
    int size = 768;
    // ArgumentError runs only after a successful parse, so it cannot overwrite the parser's
    // message.
    if (ParseCommandLine(args, {"--config", "--size", "-o"}, commandLine, error)) error = ArgumentError(commandLine, size);
    if (!error.empty()) {
        std::fprintf(stderr, "spindrop-levels preview: %s\n", error.c_str());
        return 2;
    }
    ToolConfig config;
    if (!LoadConfigOption(commandLine, config)) return 2;
    const std::string& file = commandLine.files[0];
    const LevelData levelData = LevelData::FromFile(file);
    // This must precede the geometry building below, so that an unusable level stops here with its
    // reason.
    if (std::string reason = UnusableReason(levelData, config.geometry, config.balls); !reason.empty()) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), reason.c_str());
        return 1;
    }
    const engine::Texture picture =
        DrawLevelPreview(BuildLevelObjectGeometry(levelData, config.geometry), config.geometry, config.balls, size);
    const std::string out = commandLine.Option("-o");
    if (!engine::WritePng(out, picture)) {
        std::fprintf(stderr, "spindrop-levels preview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace Tarnwick::Spindrop::LevelTool
