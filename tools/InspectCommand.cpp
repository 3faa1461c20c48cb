/*
 * Prints the wall geometry of each usable level file as a JSON object on standard output, with
 * coordinates that read back to the same floats. RunInspect loads and checks a file, has its
 * geometry built and passes both to Describe. Reasons for rejected files go to standard error,
 * which keeps the JSON output separate.
 */
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Commands.h"
#include "geometry/LevelValidation.h"
#include "ToolConfig.h"
#include "engine/io/StateWriter.h"
#include "geometry/LevelObjectGeometry.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop::LevelTool {

namespace {

/// The shortest text that reads back as exactly `value` (JSON null when not finite).
std::string ExactNumber(float value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // Without a precision, to_chars picks the shortest digits that round-trip, so 0.1f becomes
    // 0.1. It adds no terminating zero, so the string is cut at `end`.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

void WritePoint(engine::StateWriter& out, const engine::Vector3& p) {
    out.BeginArray();
    out.Raw(ExactNumber(p.x));
    out.Raw(ExactNumber(p.y));
    out.Raw(ExactNumber(p.z));
    out.EndArray();
}

std::string Describe(const std::string& file, const LevelData& levelData, const LevelObjectGeometry& geometry) {
    engine::StateWriter out(false);
    out.BeginObject();
    out.Field("file", file);
    out.Field("levelType", static_cast<int>(levelData.LevelType()));
    out.Key("outsideColliderSize");
    out.Raw(ExactNumber(geometry.outsideColliderSize));
    out.Key("activeLevelOffset");
    WritePoint(out, geometry.activeLevelOffset);
    out.Key("pieces");
    out.BeginArray();
    for (const auto& piece : geometry.pieces) {
        out.BeginObject();
        out.Field("parent", WallPieceParentName(piece.parent));
        out.Key("corners");
        out.BeginArray();
        for (const auto& corner : piece.corners) WritePoint(out, corner);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    return out.Text();
}

}  // namespace

int RunInspect(const std::vector<std::string>& args) {
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(args, {"--config"}, commandLine, error) || commandLine.files.empty()) {
        // An empty error here means that parsing succeeded but left no files.
        std::fprintf(stderr, "spindrop-levels inspect: %s\n", error.empty() ? "no level files given" : error.c_str());
        return 2;
    }
    ToolConfig config;
    if (!LoadConfigOption(commandLine, config)) return 2;
    // Once set to 1 it stays: with a bad file followed by a good one, the good one is still
    // printed and the command returns 1.
    int status = 0;
    for (const std::string& file : commandLine.files) {
        const LevelData levelData = LevelData::FromFile(file);
        // Comes before BuildLevelObjectGeometry, so geometry is built only for levels that passed
        // this check.
        if (std::string reason = UnusableReason(levelData, config.geometry, config.balls); !reason.empty()) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), reason.c_str());
            status = 1;
            continue;
        }
        std::printf("%s\n", Describe(file, levelData, BuildLevelObjectGeometry(levelData, config.geometry)).c_str());
    }
    return status;
}

}  // namespace Tarnwick::Spindrop::LevelTool
