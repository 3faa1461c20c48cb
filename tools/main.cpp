// spindrop-levels: validate, inspect, preview and generate level files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/base/Log.h"

namespace {

// The adjacent literals join into one string, so each line needs its own newline. The commands
// listed here are matched separately in main, so a new one has to be added in both places.
const char* const kUsage =
    "usage: spindrop-levels COMMAND ...\n"
    "  validate [--config FILE] FILE...          check format, spawn fit and a way out (exit 1 if any fails)\n"
    "  inspect  [--config FILE] FILE...          print each file's wall pieces as one JSON object per line\n"
    "  preview  [--config FILE] [--size PIXELS] FILE -o OUT.png\n"
    "  plot     FILE -o OUT.png   seconds per level, from rows LEVEL SECONDS...\n"
    "                                            draw the maze seen from the front\n"
    "  generate --shape circle|square|triangle --seed N [--exits K] [--config FILE] -o FILE\n"
    "           circle:   [--rings R] [--sections S]   square: [--middle M] [--outer O]\n"
    "           triangle: [--inner Q] [--outer O]\n"
    "                                            write a perfect maze with K exits in its outer wall\n"
    "--config FILE reads designer values (see tools/ToolConfig.h); without it those of the game's\n"
    "assets/game.json, or the defaults where there is none.\n";

}  // namespace

// Picks the command by its first argument and returns that command's result as the process exit
// status.
int main(int argc, char** argv) {
    using namespace Tarnwick::Spindrop::LevelTool;
    // Every command reports the problems it finds itself, file by file.
    engine::Log::SetStderrEnabled(false);
    // With no command there is no argv[1] to turn into a string, so this check has to come first.
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Drops the program name and the command. For `validate a b`, argc is 4 and `args` holds a and
    // b; with a command alone the range is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "validate") return RunValidate(args);
    if (command == "inspect") return RunInspect(args);
    if (command == "preview") return RunPreview(args);
    if (command == "generate") return RunGenerate(args);
    if (command == "plot") return RunPlot(args);
    // Requested help is a success and goes to stdout, unlike the usage errors, which go to stderr
    // and return 2.
    if (command == "help" || command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fprintf(stderr, "spindrop-levels: unknown command \"%s\"\n%s", command.c_str(), kUsage);
    return 2;
}
