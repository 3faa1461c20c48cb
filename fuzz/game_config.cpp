// The game config (--config FILE). A config that is accepted holds designer values within
// their ranges, a level list and sounds that name their clips.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "config/GameConfig.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

using namespace Tarnwick::Spindrop;

// Parses arbitrary bytes as JSON, reads a game config from the result and aborts when an accepted
// one breaks a limit. The initializer sets the log and the assets directory once for the process,
// ahead of the inputs. Each input then gets its own config and error text, and a refusal needs
// only a non-empty reason.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    engine::Resources::SetAssetsDirectory(SPINDROP_ASSETS_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    const engine::JsonNode json = engine::JsonNode::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    GameConfig config;
    std::string error;
    if (!ReadGameConfig(json, "fuzz.json", config, error)) {
        Check(!error.empty(), "a refused config says why");
        return 0;
    }
    const GameManagerSettings& s = config.settings;
    // A NaN fails here too, since it compares false with 0.
    Check(config.ballDiameter > 0 && s.wallThickness > 0 && s.wallLength > 0, "balls and walls have a size");
    Check(s.circleSmoothness >= 1 && s.circleSmoothness <= 32, "the circle smoothness is bounded");
    Check(s.designAspectRatio.x > 0 && s.designAspectRatio.y > 0, "the design aspect ratio is positive");
    // The wall thickness counts twice. With an inner size of 1, walls of 0.1 and a ball of 0.2,
    // the level size must be about 1.4; the factor forgives a millionth of it for float rounding.
    Check(s.circleInnerSize + 2 * s.wallThickness + config.ballDiameter <= s.circleLevelSize * (1 + 1e-6f),
          "a ball fits between the inner ring and the rim");
    Check(s.startingBalls >= 1 && s.maxNumBalls >= 1 && s.numBallsToIncrease >= 1, "ball counts of at least 1");
    Check(s.numLevelsBetweenAds >= 1 && s.numLevelsTillBallIncrease >= 1, "cadences of at least 1");
    Check(!config.levelInfos.empty(), "a level list");
    for (const auto& level : config.levelInfos) Check(!level.empty(), "every level has a level file");
    for (const SoundEntry& sound : config.sounds) Check(!sound.id.empty() && !sound.clip.empty(), "every sound names its clip");
    return 0;
}
