#include "ToolConfig.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Json.h"

namespace Tarnwick::Spindrop::LevelTool {

namespace {

bool ReadFloat(const engine::JsonNode& json, const char* key, float& out, std::string& error) {
    if (!json.HasKey(key)) return true;
    const engine::JsonNode node = json[key];
    if (!node.IsNumber() || !std::isfinite(node.AsFloat())) {
        error = std::string("\"") + key + "\" must be a finite number";
        return false;
    }
    out = node.AsFloat();
    return true;
}

bool ReadBallCount(const engine::JsonNode& json, const char* key, int& out, std::string& error) {
    if (!json.HasKey(key)) return true;
    const engine::JsonNode node = json[key];
    if (!node.IsNumber() || node.AsDouble() != std::trunc(node.AsDouble()) || node.AsInt() < 0 || node.AsInt() > kMaxConfigBalls) {
        error = std::string("\"") + key + "\" must be a whole number from 0 to " + std::to_string(kMaxConfigBalls);
        return false;
    }
    out = node.AsInt();
    return true;
}

bool ReadAspect(const engine::JsonNode& json, engine::Vector2& out, std::string& error) {
    if (!json.HasKey("designAspectRatio")) return true;
    const engine::JsonNode node = json["designAspectRatio"];
    if (!node.IsArray() || node.Count() != 2 || !node[0].IsNumber() || !node[1].IsNumber()) {
        error = "\"designAspectRatio\" must be an array of two numbers";
        return false;
    }
    out = {node[0].AsFloat(), node[1].AsFloat()};
    return true;
}

}  // namespace

bool LoadToolConfig(const std::string& path, ToolConfig& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "config " + path + ": cannot be read";
        return false;
    }
    std::string parseError;
    const engine::JsonNode json = engine::JsonNode::Parse(text.str(), &parseError);
    if (!json.IsObject()) {
        error = "config " + path + ": holds no JSON object (" + (json.IsArray() ? "the top level is an array" : parseError) + ")";
        return false;
    }
    GeometrySettings& g = out.geometry;
    BallSettings& b = out.balls;
    std::string keyError;
    const bool ok = ReadFloat(json, "wallThickness", g.wallThickness, keyError) && ReadFloat(json, "wallLength", g.wallLength, keyError) &&
                    ReadFloat(json, "circleLevelSize", g.circleLevelSize, keyError) &&
                    ReadFloat(json, "circleInnerSize", g.circleInnerSize, keyError) &&
                    ReadFloat(json, "circleSmoothness", g.circleSmoothness, keyError) &&
                    ReadFloat(json, "squareLevelSize", g.squareLevelSize, keyError) &&
                    ReadFloat(json, "triangleLevelSize", g.triangleLevelSize, keyError) &&
                    ReadFloat(json, "spaceBetweenLevelObjects", g.spaceBetweenLevelObjects, keyError) &&
                    ReadAspect(json, g.designAspectRatio, keyError) && ReadFloat(json, "ballDiameter", b.ballDiameter, keyError) &&
                    ReadBallCount(json, "startingBalls", b.startingBalls, keyError) &&
                    ReadBallCount(json, "maxNumBalls", b.maxNumBalls, keyError);
    if (!ok) error = "config " + path + ": " + keyError;
    return ok;
}

bool LoadConfigOption(const CommandLine& commandLine, ToolConfig& config) {
    if (!commandLine.Has("--config")) return true;
    std::string error;
    if (LoadToolConfig(commandLine.Option("--config"), config, error)) return true;
    std::fprintf(stderr, "spindrop-levels: %s\n", error.c_str());
    return false;
}

}  // namespace Tarnwick::Spindrop::LevelTool
