#pragma once
// The resource store: assets that ship with the application, loaded by name at run time from
// the assets folder.
//
// Text resources (level files) are named by their path below the assets folder without the
// extension: "levels/level_001" is ASSETS/levels/level_001.json, or ASSETS/levels/level_001.txt
// when there is no .json file of that name.
// Settings assets are JSON objects named by their class: "MobileAdsSettings" is
// ASSETS/settings/MobileAdsSettings.json.

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace engine::Resources {

/// The assets folder: the one given to SetAssetsDirectory, otherwise the assets folder of the
/// source tree this program was built from.
std::string AssetsDirectory();
/// Overrides the assets folder (an installed game, tests); an empty path restores the default.
void SetAssetsDirectory(std::string path);

/// The file that holds text resource `name` (the .json path when neither file exists).
std::string TextResourcePath(std::string_view name);
/// The whole text of the text resource `name`; none, after a warning naming it, when there is
/// no such file or it cannot be read.
std::optional<std::string> LoadText(std::string_view name);

/// The settings asset `name` as a JSON object. Absent without a word when there is no such
/// asset (callers fall back to defaults), and absent after a warning naming the file and the
/// reason when the file cannot be read or holds no JSON object.
JsonNode LoadSettings(std::string_view name);

}  // namespace engine::Resources
