/*
 * Turns command-line options into a maze level file. ReadMaze checks the options and builds the
 * maze graph, which RunGenerate uses to bound the exit count; GenerateMaze then gets the type,
 * counts and seed instead of the graph. Each checking step reports through an error string, and an
 * empty one means the next step may run. Nothing is written until the options, the config and the
 * finished maze have all passed.
 */
#include <cstdio>
#include <fstream>
#include <map>

#include "Commands.h"
#include "geometry/MazeGenerator.h"
#include "ToolConfig.h"
#include "levels/LevelData.h"

namespace Tarnwick::Spindrop::LevelTool {

namespace {

// Both counts change meaning with the shape, so the rest of the code carries them as plain first
// and second.
struct ShapeOptions {
    const char* first;   ///< option of the first count
    int firstDefault;
    const char* second;  ///< option of the second count
    int secondDefault;
    LevelData::Type type;
};

const std::map<std::string, ShapeOptions>& Shapes() {
    static const std::map<std::string, ShapeOptions> shapes = {
        {"circle", {"--rings", 2, "--sections", 8, LevelData::Type::Circle}},
        {"square", {"--middle", 3, "--outer", 2, LevelData::Type::Square}},
        {"triangle", {"--inner", 4, "--outer", 1, LevelData::Type::Triangle}},
    };
    return shapes;
}

// A missing option yields the fallback without a range check. After a failure `out` may hold the
// rejected number, so callers must stop on false.
bool ReadCountOption(const CommandLine& commandLine, const char* option, int fallback, int& out, std::string& error) {
    out = fallback;
    if (!commandLine.Has(option)) return true;
    if (ParseIntArgument(commandLine.Option(option), out) && out >= 0 && out <= LevelData::kMaxCount) return true;
    error = std::string(option) + " must be a whole number from 0 to " + std::to_string(LevelData::kMaxCount);
    return false;
}

/// Reads the maze's shape and sizes; "" when they make a maze, otherwise why not.
std::string ReadMaze(const CommandLine& commandLine, LevelData::Type& type, int& first, int& second, MazeGraph& graph,
                     std::string& generatedBy) {
    if (!commandLine.files.empty()) return "unexpected argument " + commandLine.files[0];
    auto shape = Shapes().find(commandLine.Option("--shape"));
    if (shape == Shapes().end()) return "--shape must be circle, square or triangle";
    if (!commandLine.Has("--seed")) return "give the random seed with --seed N";
    if (!commandLine.Has("-o")) return "give the level file with -o FILE";
    const ShapeOptions& s = shape->second;
    // The parser accepts the size options of all shapes, so a foreign one is caught here: `--shape
    // circle --outer 3` is an error, not silently ignored. The std::string conversions make this
    // compare text, not pointers.
    for (const char* option : {"--rings", "--sections", "--middle", "--outer", "--inner"})
        if (commandLine.Has(option) && option != std::string(s.first) && option != std::string(s.second))
            return std::string(option) + " is not a size of a " + shape->first + " maze";
    std::string error;
    if (!ReadCountOption(commandLine, s.first, s.firstDefault, first, error) ||
        !ReadCountOption(commandLine, s.second, s.secondDefault, second, error))
        return error;
    type = s.type;
    graph = ShapeMaze(type, first, second);
    // Zero passes the range check of a single count, so only the built graph shows whether the
    // pair gives at least two cells.
    if (graph.numCells < 2) return "these sizes make no maze";
    // Spells out the counts in use, defaults included: `--shape circle --seed 7` is recorded with
    // `--rings 2 --sections 8`.
    generatedBy = "spindrop-levels generate --shape " + shape->first + " --seed " + commandLine.Option("--seed") + " " + s.first +
                  " " + std::to_string(first) + " " + s.second + " " + std::to_string(second);
    return {};
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args) {
    CommandLine commandLine;
    std::string error;
    MazeGraph graph;
    LevelData::Type type = LevelData::Type::Circle;
    std::string generatedBy;
    int first = 0, second = 0, seed = 0, exits = 1;
    if (ParseCommandLine(args, {"--shape", "--seed", "--rings", "--sections", "--middle", "--outer", "--inner", "--exits", "--config", "-o"},
                         commandLine, error))
        error = ReadMaze(commandLine, type, first, second, graph, generatedBy);
    if (error.empty() && (!ParseIntArgument(commandLine.Option("--seed"), seed) || seed < 0))
        error = "--seed must be a whole number from 0";
    // Must follow ReadMaze, because the upper limit comes from the graph it fills. Without the
    // option, exits stays 1.
    if (error.empty() && commandLine.Has("--exits") &&
        (!ParseIntArgument(commandLine.Option("--exits"), exits) || exits < 1 || exits > ExitCount(graph)))
        error = "--exits must be a whole number from 1 to " + std::to_string(ExitCount(graph)) + " for this maze";
    if (!error.empty()) {
        std::fprintf(stderr, "spindrop-levels generate: %s\n", error.c_str());
        return 2;
    }
    ToolConfig config;
    if (!LoadConfigOption(commandLine, config)) return 2;
    // Appended before generation because GenerateMaze takes this text as an argument.
    generatedBy += " --exits " + std::to_string(exits);

    const GeneratedMaze maze =
        GenerateMaze(type, first, second, static_cast<std::uint64_t>(seed), exits, config.geometry, config.balls, generatedBy);
    const std::string out = commandLine.Option("-o");
    // A level that cannot be played is not written: say why instead.
    if (!maze.problems.empty()) {
        std::fprintf(stderr, "spindrop-levels generate: this maze would not pass validate with these settings:\n");
        for (const std::string& problem : maze.problems) std::fprintf(stderr, "  %s\n", problem.c_str());
        return 1;
    }
    std::ofstream file(out, std::ios::binary);
    file << maze.text;
    // Buffered output may fail only when flushed. A file that did not open has already put the
    // stream in a failed state, so this one test covers both cases.
    if (!file.flush()) {
        std::fprintf(stderr, "spindrop-levels generate: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %s\n", out.c_str(), generatedBy.c_str());
    return 0;
}

}  // namespace Tarnwick::Spindrop::LevelTool
