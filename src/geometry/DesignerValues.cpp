/*
 * Reads designer values from JSON over the settings already held and refuses the whole set if one
 * value is bad. The small readers each check one key's kind and range and leave their output alone
 * when the key is absent; CheckAgreement then compares the merged values with each other. The
 * first failure puts its text in the shared error string and ends the run. The key list is
 * separate from the readers and serves to spot misspelt keys.
 */
#include "geometry/DesignerValues.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Tarnwick::Spindrop {

namespace {

// Six significant digits, the stream's default, hide float noise: 0.12f widened to double still
// prints as 0.12.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

/// The range of one number; `whole` numbers must have no fraction.
struct Range {
    // Both ends are inclusive.
    double low, high;
    bool whole = false;
    std::string Text() const {
        return std::string(whole ? "a whole number" : "a number") + " from " + Number(low) + " to " + Number(high);
    }
};

// An absent key counts as success and leaves `out` as it was, so callers must pass in the value to
// keep.
bool ReadNumber(const engine::JsonNode& json, const char* key, const Range& range, double& out, std::string& error) {
    if (!json.HasKey(key)) return true;
    const engine::JsonNode node = json[key];
    const double value = node.AsDouble();
    // Comparing with the truncated value refuses fractions: 15.5 against 15 fails, while 15.0
    // passes.
    if (!node.IsNumber() || !std::isfinite(value) || value < range.low || value > range.high ||
        (range.whole && value != std::trunc(value))) {
        error = std::string("\"") + key + "\" is " + node.Dump() + "; it must be " + range.Text();
        return false;
    }
    out = value;
    return true;
}

bool ReadFloat(const engine::JsonNode& json, const char* key, const Range& range, float& out, std::string& error) {
    // Starts from the held value, so an absent key writes the same number back.
    double value = out;
    if (!ReadNumber(json, key, range, value, error)) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadBallCount(const engine::JsonNode& json, const char* key, int& out, std::string& error) {
    double value = out;
    if (!ReadNumber(json, key, {1, kMaxDesignerBalls, true}, value, error)) return false;
    // The range check has already limited the value to 1 to kMaxDesignerBalls, so the cast neither
    // overflows nor drops a fraction.
    out = static_cast<int>(value);
    return true;
}

bool ReadAspect(const engine::JsonNode& json, engine::Vector2& out, std::string& error) {
    if (!json.HasKey("designAspectRatio")) return true;
    const engine::JsonNode node = json["designAspectRatio"];
    // From a 1:10 strip to a 10:1 banner; each side a positive number.
    const Range side{0.1, 100};
    const auto inRange = [&](const engine::JsonNode& n) {
        return n.IsNumber() && std::isfinite(n.AsDouble()) && n.AsDouble() >= side.low && n.AsDouble() <= side.high;
    };
    // The order matters: the elements are read only once the node is known to be an array of two,
    // and the division runs only when both sides are at least 0.1. A pair such as [100, 0.1]
    // passes side by side but fails on its ratio of 1000.
    if (!node.IsArray() || node.Count() != 2 || !inRange(node[0]) || !inRange(node[1]) ||
        node[0].AsDouble() / node[1].AsDouble() < 0.1 || node[0].AsDouble() / node[1].AsDouble() > 10) {
        error = "\"designAspectRatio\" is " + node.Dump() + "; it must be [width, height], each " + side.Text() +
                ", width / height from 0.1 to 10";
        return false;
    }
    out = {node[0].AsFloat(), node[1].AsFloat()};
    return true;
}

/// The values that must agree with each other; "" when they do.
std::string CheckAgreement(const GeometrySettings& g, const BallSettings& b) {
    const float d = b.ballDiameter, w = 2 * g.wallThickness;  // a wall is 2 * wallThickness thick
    // Measured along a radius from the innermost ring to the rim. The default settings need 1 +
    // 0.5 + 0.25 = 1.75, well inside a level size of 6.
    if (g.circleInnerSize + w + d > g.circleLevelSize)
        return "\"circleInnerSize\" (" + Number(g.circleInnerSize) + ") must leave a ball and a wall (" + Number(d + w) +
               ") inside \"circleLevelSize\" (" + Number(g.circleLevelSize) + ")";
    for (auto [key, size] : {std::pair{"squareLevelSize", g.squareLevelSize}, std::pair{"triangleLevelSize", g.triangleLevelSize}})
        if (2 * size < d + w)
            return std::string("\"") + key + "\" (" + Number(size) + ") must hold a ball and a wall (" + Number(d + w) + ") across its half side";
    // The largest of the three shapes decides, whichever is played: a size of 6 needs a ball of at
    // least 6 / 50 = 0.12.
    const float largest = std::max({g.circleLevelSize, g.squareLevelSize, g.triangleLevelSize});
    if (largest > kMaxLevelSizeInBalls * d)
        return "\"ballDiameter\" (" + Number(d) + ") must be at least " + Number(largest / kMaxLevelSizeInBalls) + ", 1/" +
               Number(kMaxLevelSizeInBalls) + " of the largest level size (" + Number(largest) + "), or the ball is too small to see";
    return {};
}

}  // namespace

bool ReadDesignerValues(const engine::JsonNode& json, GeometrySettings& geometry, BallSettings& balls, std::string& error) {
    // All reading goes into copies, so a failure at any point leaves the caller's settings
    // untouched.
    GeometrySettings g = geometry;
    BallSettings b = balls;
    const Range size{0.1, 1000}, thickness{0.001, 100};
    // && stops at the first failure, so the error names the first bad key in this order, not in
    // the document's.
    const bool ok = ReadFloat(json, "wallThickness", thickness, g.wallThickness, error) &&
                    ReadFloat(json, "wallLength", thickness, g.wallLength, error) &&
                    ReadFloat(json, "circleLevelSize", size, g.circleLevelSize, error) &&
                    ReadFloat(json, "circleInnerSize", {0, 1000}, g.circleInnerSize, error) &&
                    ReadFloat(json, "circleSmoothness", {1, 32}, g.circleSmoothness, error) &&
                    ReadFloat(json, "squareLevelSize", size, g.squareLevelSize, error) &&
                    ReadFloat(json, "triangleLevelSize", size, g.triangleLevelSize, error) &&
                    ReadFloat(json, "spaceBetweenLevelObjects", {0.1, 10000}, g.spaceBetweenLevelObjects, error) &&
                    ReadAspect(json, g.designAspectRatio, error) && ReadFloat(json, "ballDiameter", thickness, b.ballDiameter, error) &&
                    ReadBallCount(json, "startingBalls", b.startingBalls, error) && ReadBallCount(json, "maxNumBalls", b.maxNumBalls, error);
    if (!ok) return false;
    // Checks the merged values, so a key can be refused because of one already held:
    // circleLevelSize 1.5 fails against an inner size of 1 with the default wall and ball, which
    // need 1.75.
    error = CheckAgreement(g, b);
    if (!error.empty()) return false;
    geometry = g;
    balls = b;
    return true;
}

const std::vector<std::string_view>& DesignerKeys() {
    // Must include each key read above, or UnknownDesignerKeys reports a valid key as unknown. The
    // views point at string literals, which live as long as the program.
    static const std::vector<std::string_view> keys = {
        "designAspectRatio", "spaceBetweenLevelObjects", "wallThickness", "wallLength", "circleLevelSize",
        "circleInnerSize", "circleSmoothness", "squareLevelSize", "triangleLevelSize", "ballDiameter",
        "startingBalls", "maxNumBalls", "rotationMultiplier", "dragDeadZone", "numLevelsBetweenAds", "numLevelsTillBallIncrease",
        "numBallsToIncrease"};
    return keys;
}

std::vector<std::string> UnknownDesignerKeys(const engine::JsonNode& object) {
    std::vector<std::string> unknown;
    // The match is exact, including case, so "WallThickness" is reported.
    for (const std::string& key : object.Keys())
        if (std::find(DesignerKeys().begin(), DesignerKeys().end(), key) == DesignerKeys().end()) unknown.push_back(key);
    return unknown;
}

}  // namespace Tarnwick::Spindrop
