/*
 * Sorts raw arguments into files and option/value pairs in one pass and parses strict integers;
 * problems come back as false, never as exceptions of its own.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Tarnwick::Spindrop::LevelTool {

std::string CommandLine::Option(const std::string& option, const std::string& fallback) const {
    auto it = options.find(option);
    return it == options.end() ? fallback : it->second;
}

bool ParseCommandLine(const std::vector<std::string>& args, std::initializer_list<const char*> known, CommandLine& out,
                      std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as a file.
        if (arg.size() < 2 || arg[0] != '-') {
            out.files.push_back(arg);
            continue;
        }
        if (std::none_of(known.begin(), known.end(), [&](const char* name) { return arg == name; })) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like, so "--seed -5" stores "-5"; a
        // repeated option keeps its last value.
        out.options[arg] = args[++i];
    }
    return true;
}

bool ParseIntArgument(const std::string& text, int& out) {
    // from_chars stops at the first non-digit: "12x" leaves 12 in `out` yet returns false, so
    // callers must not use `out` after a failure.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace Tarnwick::Spindrop::LevelTool
