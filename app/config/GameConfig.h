#pragma once
// The game's designer values, read from a JSON file (assets/game.json, or --config FILE): the
// game controller's settings, the level list, the looks of the templates and the sound
// catalogue. Keys that are absent keep the controller's defaults; a key of the wrong type, or a
// missing level list, is an error naming the file and the key.
//
//   {
//     "game":      { "rotationMultiplier": 1, "startingBalls": 15, "wallLength": 0.35, "ballDiameter": 0.2, ... },
//     "levelInfos": [ ["levels/level01-1-circle"], ["levels/level07-1-circle", "levels/level07-2-square"], ... ],
//     "looks":     { "ballColors": ["#E8553E", ...], "wallColor": "#E9E4D8",
//                    "backgroundColor": "#1B1F2A", "cylinderColor": "#3A4256", "hudColor": "#F4F1EA",
//                    "displayFont": "Comfortaa:bold" },
//     "sounds":    [ { "id": "ball-out", "clip": "synth/ball-out", "type": "effect", "volume": 0.8 },
//                    { "id": "music", "clip": "synth/music", "type": "music", "loop": true, "volume": 0.35 } ]
//   }
//
// "game" holds the controller's fields by name (see GameManagerSettings), read as the level tool
// reads them, and the ball template's diameter; "designAspectRatio" is [width, height].
// "levelInfos" is the list itself or the name of a level list file (assets/levels/levels.json,
// made by scripts/make-levels) whose file names are relative to it. A sound's "clip" is "synth/ball-out", "synth/level-complete" or
// "synth/music" for the game's own synthesised sounds, or a WAV file below the assets folder.

#include <string>
#include <vector>

#include "audio/SoundInfo.h"
#include "engine/base/Math.h"
#include "engine/io/Json.h"
#include "game/GameManager.h"

namespace Tarnwick::Spindrop {

struct GameLooks {
    std::vector<engine::Color> ballColors{{0.91f, 0.33f, 0.24f}, {0.20f, 0.55f, 0.90f}, {0.98f, 0.76f, 0.18f}, {0.55f, 0.85f, 0.45f}};
    engine::Color wallColor{0.91f, 0.89f, 0.85f};
    engine::Color exitColor{0.49f, 0.94f, 0.78f};  ///< the marks outside a maze's exits
    engine::Color backgroundColor{0.106f, 0.122f, 0.165f};
    engine::Color cylinderColor{0.23f, 0.26f, 0.34f};
    engine::Color hudColor{0.96f, 0.95f, 0.92f};
    std::string displayFont = "Comfortaa:bold";  ///< fontconfig pattern of the font of every text
};

struct SoundEntry {
    std::string id;
    std::string clip;  ///< "synth/NAME" or a WAV path below the assets folder
    SoundType type = SoundType::SoundEffect;
    bool loop = false;  ///< plays looping from the start (playAndLoopOnStart)
    float volume = 1;
};

struct GameConfig {
    GameManagerSettings settings;
    float ballDiameter = 0.2f;  ///< world units: the ball template's scale ("game"."ballDiameter")
    std::vector<std::vector<std::string>> levelInfos;  ///< per level, its level files (text resource names)
    GameLooks looks;
    std::vector<SoundEntry> sounds;
};

/// Reads `json` (the text of `fileName`) into `out`; false with `error` naming the file and key.
bool ReadGameConfig(const engine::JsonNode& json, const std::string& fileName, GameConfig& out, std::string& error);
/// Reads the file at `path`; false with `error` when it is missing, not JSON or not valid.
bool LoadGameConfig(const std::string& path, GameConfig& out, std::string& error);

}  // namespace Tarnwick::Spindrop
