#pragma once
// The arguments of one spindrop-levels command: files, and options that take one value each.

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace Tarnwick::Spindrop::LevelTool {

struct CommandLine {
    std::vector<std::string> files;              ///< the arguments that are not options, in order
    std::map<std::string, std::string> options;  ///< option name ("--config", "-o") -> its value

    /// The value of `option`, or `fallback` when it was not given.
    std::string Option(const std::string& option, const std::string& fallback = {}) const;
    bool Has(const std::string& option) const { return options.count(option) != 0; }
};

/// Splits `args` into files and the options named in `known`. False with `error` for an
/// unknown option or one without its value.
bool ParseCommandLine(const std::vector<std::string>& args, std::initializer_list<const char*> known, CommandLine& out,
                      std::string& error);

/// Reads a whole decimal integer; false for anything else.
bool ParseIntArgument(const std::string& text, int& out);

}  // namespace Tarnwick::Spindrop::LevelTool
