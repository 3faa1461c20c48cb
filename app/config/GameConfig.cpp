/*
 * Turns the game's JSON into a GameConfig, one section at a time. LoadGameConfig reads and parses
 * the file, then hands the result to ReadGameConfig, which runs the section readers over a local
 * GameConfig with one shared ConfigReader. That reader keeps the first problem in the caller's
 * error string, and an empty string means success. Reading can therefore go on after a bad value,
 * and the caller's GameConfig is replaced only when the whole read ended without a problem.
 */
#include "config/GameConfig.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "geometry/DesignerValues.h"

namespace Tarnwick::Spindrop {

namespace {

// Stream formatting keeps the limits short in messages: 0.5 gives "0.5", where std::to_string
// would give "0.500000".
std::string Plain(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// Reads typed values from one object, remembering the first problem with its key path.
class ConfigReader {
public:
    // Holds a reference to the caller's string, which must outlive the reader and be empty at the
    // start, since Ok() judges by it alone.
    ConfigReader(std::string fileName, std::string& error) : fileName_(std::move(fileName)), error_(error) {}

    bool Ok() const { return error_.empty(); }
    void Fail(const std::string& key, const std::string& problem) {
        // Later problems are dropped, so the message names the earliest one in reading order.
        if (error_.empty()) error_ = fileName_ + ": \"" + key + "\" " + problem;
    }
    // An absent key returns early and leaves `out` as it was, which is how defaults survive; the
    // other typed readers do the same.
    void Float(const engine::JsonNode& object, const std::string& path, const char* key, float& out) {
        engine::JsonNode node = object[key];
        if (!node) return;
        if (!node.IsNumber() || !std::isfinite(node.AsDouble())) return Fail(path + key, "must be a number");
        out = node.AsFloat();
    }
    // Reads into a copy, so `out` keeps its old value when the number is out of range. An absent
    // key leaves the copy at the current setting, which then goes through the same check. Both
    // ends are included: with limits 0 and 0.5, 0.5 passes and 0.7 fails.
    void Float(const engine::JsonNode& object, const std::string& path, const char* key, float low, float high, float& out) {
        float value = out;
        Float(object, path, key, value);
        if (value < low || value > high)
            return Fail(path + key, "is " + object[key].Dump() + "; it must be a number from " + Plain(low) + " to " + Plain(high));
        out = value;
    }
    void Int(const engine::JsonNode& object, const std::string& path, const char* key, std::int32_t& out) {
        engine::JsonNode node = object[key];
        if (!node) return;
        double v = node.AsDouble();
        // Tested as a double, before narrowing: 3.0 is accepted, 3.5 fails the trunc test, and
        // 2147483648, one above the largest std::int32_t, fails the range test.
        if (!node.IsNumber() || v != std::trunc(v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return Fail(path + key, "must be a 32-bit integer");
        out = node.AsInt();
    }
    // Works like the ranged Float: the inner call settles type and 32-bit limits before the
    // narrower range is tested.
    void Int(const engine::JsonNode& object, const std::string& path, const char* key, std::int32_t low, std::int32_t high,
             std::int32_t& out) {
        std::int32_t value = out;
        Int(object, path, key, value);
        if (value < low || value > high)
            return Fail(path + key, "is " + object[key].Dump() + "; it must be a whole number from " + std::to_string(low) + " to " +
                                        std::to_string(high));
        out = value;
    }
    void Bool(const engine::JsonNode& object, const std::string& path, const char* key, bool& out) {
        engine::JsonNode node = object[key];
        if (!node) return;
        if (!node.IsBool()) return Fail(path + key, "must be true or false");
        out = node.AsBool();
    }
    void String(const engine::JsonNode& object, const std::string& path, const char* key, std::string& out) {
        engine::JsonNode node = object[key];
        if (!node) return;
        if (!node.IsString()) return Fail(path + key, "must be a string");
        out = node.AsString();
    }
    // Takes the node and its full key, not an object and a key name, so that it also serves list
    // elements such as looks.ballColors[2].
    void Colour(const engine::JsonNode& node, const std::string& key, engine::Color& out) {
        if (!node) return;
        if (!node.IsString() || !engine::Color::FromHex(node.AsString().c_str(), out))
            Fail(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }

private:
    std::string fileName_;
    std::string& error_;
};

void ReadSettings(const engine::JsonNode& game, ConfigReader& r, GameManagerSettings& s, float& ballDiameter) {
    // The geometry and ball values are read as the level tool reads them, so both agree.
    BallSettings balls{ballDiameter, s.startingBalls, s.maxNumBalls};
    std::string error;
    // A failure returns before the ball values are copied back and before the remaining keys are
    // read.
    if (!ReadDesignerValues(game, s, balls, error)) return r.Fail("game", "has a bad value: " + error);
    ballDiameter = balls.ballDiameter;
    s.startingBalls = balls.startingBalls;
    s.maxNumBalls = balls.maxNumBalls;
    const std::string p = "game.";
    r.Float(game, p, "rotationMultiplier", -10, 10, s.rotationMultiplier);
    r.Float(game, p, "dragDeadZone", 0, 0.5f, s.dragDeadZone);
    r.Int(game, p, "numLevelsBetweenAds", 1, 10000, s.numLevelsBetweenAds);
    r.Int(game, p, "numLevelsTillBallIncrease", 1, 10000, s.numLevelsTillBallIncrease);
    r.Int(game, p, "numBallsToIncrease", 1, kMaxDesignerBalls, s.numBallsToIncrease);
    for (const std::string& key : UnknownDesignerKeys(game))
        engine::Log::Warning("Game config: \"game." + key + "\" is not a designer value and is ignored (misspelt?)");
}

// Level names are resource names below the assets folder: one that climbs out of it (a ".."
// part) or starts at the root would read any file the game can.
bool StaysInAssets(std::string_view name) {
    if (name.starts_with('/')) return false;
    // Going on while begin <= size makes sure the last part is tested; there find gives npos, min
    // turns it into the size, and begin then moves past the end. In "a/.." the parts are "a" at 0
    // and ".." at 2, which is refused, while "a..b" is a single part and passes.
    for (std::size_t begin = 0; begin <= name.size();) {
        std::size_t end = std::min(name.find('/', begin), name.size());
        if (name.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

// Takes the list inline or from a list file; either way `levels` ends up as the array the loop
// checks. A problem returns at once and can leave `out` incomplete, which ReadGameConfig then
// discards.
void ReadLevels(const engine::JsonNode& node, ConfigReader& r, std::vector<std::vector<std::string>>& out) {
    if (!node) return r.Fail("levelInfos", "is missing: the game needs a level list");
    engine::JsonNode levels = node;
    std::string folder;
    if (node.IsString()) {
        // The name of a level list file: {"levelInfos": [[file, ...], ...]}, files named relative to it.
        std::string listName = node.AsString();
        if (!StaysInAssets(listName)) return r.Fail("levelInfos", "must name a level list inside the assets folder");
        std::optional<std::string> text = engine::Resources::LoadText(listName);
        if (!text) return r.Fail("levelInfos", "names the level list \"" + listName + "\", which cannot be read");
        std::string parseError;
        const engine::JsonNode list = engine::JsonNode::Parse(*text, &parseError);
        if (!list) return r.Fail("levelInfos", "names \"" + listName + "\", which is not JSON (" + parseError + ")");
        levels = list["levelInfos"];
        if (!levels) return r.Fail("levelInfos", "names \"" + listName + "\", which holds no \"levelInfos\"");
        size_t slash = listName.rfind('/');
        // The slash stays in the folder, so "levels/levels.json" gives "levels/" and names can be
        // appended directly. An inline list leaves the folder empty.
        folder = slash == std::string::npos ? "" : listName.substr(0, slash + 1);
    }
    if (!levels.IsArray()) return r.Fail("levelInfos", "must be a list of levels or the name of a level list");
    out.clear();
    for (size_t i = 0; i < levels.Count(); ++i) {
        engine::JsonNode level = levels[i];
        std::string key = "levelInfos[" + std::to_string(i) + "]";
        if (!level.IsArray() || level.Count() == 0) return r.Fail(key, "must be a non-empty list of level file names");
        std::vector<std::string> files;
        for (size_t j = 0; j < level.Count(); ++j) {
            if (!level[j].IsString() || level[j].AsString().empty())
                return r.Fail(key + "[" + std::to_string(j) + "]", "must be a level file name");
            std::string file = level[j].AsString();
            if (!StaysInAssets(file))
                return r.Fail(key + "[" + std::to_string(j) + "]", "must name a level file inside the assets folder");
            // With folder "levels/", "level07-1-circle.json" becomes the resource name
            // "levels/level07-1-circle": the folder goes in front and the five characters of
            // ".json" come off. Names without that ending, and names in an inline list, are kept
            // as written.
            if (!folder.empty() && file.ends_with(".json")) file = folder + file.substr(0, file.size() - 5);
            files.push_back(std::move(file));
        }
        out.push_back(std::move(files));
    }
}

void ReadLooks(const engine::JsonNode& looks, ConfigReader& r, GameLooks& out) {
    if (!looks) return;
    const std::string p = "looks.";
    if (engine::JsonNode colours = looks["ballColors"]) {
        if (!colours.IsArray() || colours.Count() == 0) return r.Fail(p + "ballColors", "must be a non-empty list of colours");
        // A given list replaces the default colours instead of adding to them: two entries leave
        // two ball colours, not four.
        out.ballColors.assign(colours.Count(), {});
        for (size_t i = 0; i < colours.Count(); ++i) r.Colour(colours[i], p + "ballColors[" + std::to_string(i) + "]", out.ballColors[i]);
    }
    r.Colour(looks["wallColor"], p + "wallColor", out.wallColor);
    r.Colour(looks["exitColor"], p + "exitColor", out.exitColor);
    r.Colour(looks["backgroundColor"], p + "backgroundColor", out.backgroundColor);
    r.Colour(looks["cylinderColor"], p + "cylinderColor", out.cylinderColor);
    r.Colour(looks["hudColor"], p + "hudColor", out.hudColor);
    r.String(looks, p, "displayFont", out.displayFont);
}

void ReadSounds(const engine::JsonNode& sounds, ConfigReader& r, std::vector<SoundEntry>& out) {
    if (!sounds) return;
    if (!sounds.IsArray()) return r.Fail("sounds", "must be a list of sounds");
    out.clear();
    for (size_t i = 0; i < sounds.Count(); ++i) {
        engine::JsonNode node = sounds[i];
        std::string p = "sounds[" + std::to_string(i) + "].";
        SoundEntry entry;
        r.String(node, p, "id", entry.id);
        r.String(node, p, "clip", entry.clip);
        // Starting from "effect" lets an absent type pass the test below, with entry.type still at
        // its SoundEffect default.
        std::string type = "effect";
        r.String(node, p, "type", type);
        if (type == "music")
            entry.type = SoundType::Music;
        else if (type != "effect")
            r.Fail(p + "type", "must be \"effect\" or \"music\"");
        r.Bool(node, p, "loop", entry.loop);
        r.Float(node, p, "volume", entry.volume);
        // Problems in an entry do not stop the loop; the reader keeps the first, and the whole
        // config is refused at the end.
        if (entry.id.empty()) r.Fail(p + "id", "must name the sound");
        if (entry.clip.empty()) r.Fail(p + "clip", "must name a clip");
        out.push_back(std::move(entry));
    }
}

}  // namespace

bool ReadGameConfig(const engine::JsonNode& json, const std::string& fileName, GameConfig& out, std::string& error) {
    // Ok() would take leftover text for a failure, so the string is emptied before the reader is
    // used.
    error.clear();
    ConfigReader reader(fileName, error);
    if (!json.IsObject()) {
        error = fileName + ": holds no JSON object";
        return false;
    }
    GameConfig config;
    // An absent "game" only warns and leaves the defaults; one that is not an object is an error.
    if (engine::JsonNode game = json["game"]) {
        if (!game.IsObject())
            reader.Fail("game", "must be an object");
        else
            ReadSettings(game, reader, config.settings, config.ballDiameter);
    } else {
        engine::Log::Warning("Game config: " + fileName + " has no \"game\" section; every designer value keeps its default");
    }
    ReadLevels(json["levelInfos"], reader, config.levelInfos);
    // ReadLevels does not object to an array with no levels, so that case is caught here.
    if (reader.Ok() && config.levelInfos.empty()) reader.Fail("levelInfos", "is empty: the game needs at least one level");
    ReadLooks(json["looks"], reader, config.looks);
    ReadSounds(json["sounds"], reader, config.sounds);
    if (!reader.Ok()) return false;
    out = std::move(config);
    return true;
}

bool LoadGameConfig(const std::string& path, GameConfig& out, std::string& error) {
    std::string reason;
    std::optional<std::string> text = engine::Files::Read(path, &reason);
    if (!text) {
        error = path + ": cannot be read (" + reason + ")";
        return false;
    }
    engine::JsonNode json = engine::JsonNode::Parse(*text, &reason);
    if (!json) {
        error = path + ": is not JSON (" + reason + ")";
        return false;
    }
    // The path doubles as the file name, so errors found here start the same way as the two above.
    return ReadGameConfig(json, path, out, error);
}

}  // namespace Tarnwick::Spindrop
