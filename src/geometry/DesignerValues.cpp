#include "geometry/DesignerValues.h"

#include <cmath>

namespace Tarnwick::Spindrop {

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
    if (!node.IsNumber() || node.AsDouble() != std::trunc(node.AsDouble()) || node.AsInt() < 0 || node.AsInt() > kMaxDesignerBalls) {
        error = std::string("\"") + key + "\" must be a whole number from 0 to " + std::to_string(kMaxDesignerBalls);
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

bool ReadDesignerValues(const engine::JsonNode& json, GeometrySettings& geometry, BallSettings& balls, std::string& error) {
    GeometrySettings g = geometry;
    BallSettings b = balls;
    const bool ok = ReadFloat(json, "wallThickness", g.wallThickness, error) && ReadFloat(json, "wallLength", g.wallLength, error) &&
                    ReadFloat(json, "circleLevelSize", g.circleLevelSize, error) &&
                    ReadFloat(json, "circleInnerSize", g.circleInnerSize, error) &&
                    ReadFloat(json, "circleSmoothness", g.circleSmoothness, error) &&
                    ReadFloat(json, "squareLevelSize", g.squareLevelSize, error) &&
                    ReadFloat(json, "triangleLevelSize", g.triangleLevelSize, error) &&
                    ReadFloat(json, "spaceBetweenLevelObjects", g.spaceBetweenLevelObjects, error) &&
                    ReadAspect(json, g.designAspectRatio, error) && ReadFloat(json, "ballDiameter", b.ballDiameter, error) &&
                    ReadBallCount(json, "startingBalls", b.startingBalls, error) && ReadBallCount(json, "maxNumBalls", b.maxNumBalls, error);
    if (!ok) return false;
    geometry = g;
    balls = b;
    return true;
}

}  // namespace Tarnwick::Spindrop
