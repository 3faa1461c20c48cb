#pragma once
// The commands of spindrop-levels. Each takes the arguments after its name and returns the
// process exit code: 0 success, 1 a level file failed or an output could not be written,
// 2 a usage or config error.

#include <string>
#include <vector>

namespace Tarnwick::Spindrop::LevelTool {

/// validate [--config FILE] FILE...: format, spawn fit and a way out for every file.
int RunValidate(const std::vector<std::string>& args);
/// inspect [--config FILE] FILE...: one JSON object per file with its wall pieces.
int RunInspect(const std::vector<std::string>& args);
/// preview [--config FILE] [--size PIXELS] FILE -o OUT.png: the maze seen from the front.
int RunPreview(const std::vector<std::string>& args);
/// generate --shape circle|square|triangle --seed N [sizes] [--exits K] [--config FILE] -o FILE.
int RunGenerate(const std::vector<std::string>& args);
/// plot FILE -o OUT.png: seconds per level, from rows "LEVEL SECONDS..." (one curve per column).
int RunPlot(const std::vector<std::string>& args);

}  // namespace Tarnwick::Spindrop::LevelTool
