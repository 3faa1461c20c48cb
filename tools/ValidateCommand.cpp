/*
 * Checks each named level file against one shared set of designer values and prints its result to
 * stdout. A bad level does not stop the run; the total and exit status come at the end.
 */
#include <cstdio>

#include "Commands.h"
#include "geometry/LevelValidation.h"
#include "ToolConfig.h"

namespace Tarnwick::Spindrop::LevelTool {

int RunValidate(const std::vector<std::string>& args) {
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(args, {"--config"}, commandLine, error) || commandLine.files.empty()) {
        // An empty `error` here means parsing succeeded but named no files.
        std::fprintf(stderr, "spindrop-levels validate: %s\n", error.empty() ? "no level files given" : error.c_str());
        return 2;
    }
    ToolConfig config;
    if (!LoadConfigOption(commandLine, config)) return 2;
    size_t failed = 0;
    for (const std::string& file : commandLine.files) {
        const std::vector<std::string> problems = ValidateLevel(LevelData::FromFile(file), config.geometry, config.balls);
        if (problems.empty()) std::printf("%s: ok\n", file.c_str());
        for (const std::string& problem : problems) std::printf("%s: %s\n", file.c_str(), problem.c_str());
        // Counts files, not problems: a file with three problems prints three lines but adds one.
        if (!problems.empty()) ++failed;
    }
    if (failed)
        std::printf("validate: %zu of %zu files failed\n", failed, commandLine.files.size());
    else
        std::printf("validate: all %zu files passed\n", commandLine.files.size());
    return failed ? 1 : 0;
}

}  // namespace Tarnwick::Spindrop::LevelTool
