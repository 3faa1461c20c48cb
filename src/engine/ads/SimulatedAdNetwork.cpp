/*
 * Turns a JSON description into a SimulatedAdNetwork and looks up how one ad unit behaves. Load
 * reads the text and passes it to Parse, which walks it with one Reader, from the whole network
 * down to single values. Values are written into a network that starts from the built-in defaults,
 * so absent keys keep those. The first false result travels up through the callers and Parse then
 * returns none, so a half-filled network never gets out.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <cmath>
#include <functional>
#include <initializer_list>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"

namespace engine::ads {

namespace {

constexpr float kMaxLatency = 60;
constexpr float kMaxCountdown = 300;

/// Reads one JSON description; the first problem ends it, named by file and key path.
class Reader {
public:
    Reader(std::string fileName, std::string& error) : fileName_(std::move(fileName)), error_(error) {}

    bool Fail(const std::string& key, const std::string& problem) {
        // Only the first message is kept; the false result lets a caller report and leave in one
        // return statement.
        if (error_.empty()) error_ = fileName_ + ": " + key + ": " + problem;
        return false;
    }

    // Rejects misspelt keys, which would otherwise leave a default in force unnoticed. The path is
    // put before the key, so "latncy" in unit "a" is reported as units.a.latncy.
    bool OnlyKeys(const JsonNode& node, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!node.IsObject()) return Fail(path.empty() ? "(top level)" : path, "must be an object");
        for (const std::string& key : node.Keys()) {
            bool known = false;
            for (std::string_view a : allowed) known = known || key == a;
            if (!known) return Fail(path.empty() ? key : path + "." + key, "unknown key");
        }
        return true;
    }

    bool Seconds(const JsonNode& node, const std::string& path, float max, float& out) {
        // An absent key is not an error: out keeps the value it had, which is how defaults show
        // through.
        if (!node) return true;
        // The finite test comes on top of the range because every ordered comparison with NaN is
        // false, so NaN would pass both limits.
        if (!node.IsNumber() || !std::isfinite(node.AsDouble()) || node.AsDouble() < 0 || node.AsDouble() > max)
            return Fail(path, "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(max)));
        out = node.AsFloat();
        return true;
    }

    bool Unit(const JsonNode& node, const std::string& path, SimulatedUnit& unit) {
        if (!OnlyKeys(node, path, {"load", "error", "fillAfter", "show", "latency"})) return false;
        if (JsonNode after = node["fillAfter"]) {
            // The floor comparison refuses fractions: 2.5 differs from its floor 2. The upper
            // limit keeps the value well inside int for AsInt.
            if (!after.IsNumber() || after.AsDouble() < 0 || after.AsDouble() > 1000000 || after.AsDouble() != std::floor(after.AsDouble()))
                return Fail(path + ".fillAfter", "must be a whole number of failed loads, 0 or more");
            unit.fillAfter = after.AsInt();
        }
        if (JsonNode load = node["load"]) {
            // A value that is not a string matches none of the names below and ends in the same
            // error as an unknown name.
            const std::string value = load.IsString() ? load.AsString() : "";
            if (value == "fill") unit.load = SimulatedUnit::Load::Fill;
            else if (value == "no-fill") unit.load = SimulatedUnit::Load::NoFill;
            else if (value == "error") unit.load = SimulatedUnit::Load::Error;
            else return Fail(path + ".load", "must be \"fill\", \"no-fill\" or \"error\"");
        }
        if (JsonNode message = node["error"]) {
            if (!message.IsString() || message.AsString().empty()) return Fail(path + ".error", "must be a message text");
            unit.errorMessage = message.AsString();
        }
        if (JsonNode show = node["show"]) {
            const std::string value = show.IsString() ? show.AsString() : "";
            if (value == "open") unit.show = SimulatedUnit::Show::Open;
            else if (value == "fail") unit.show = SimulatedUnit::Show::Fail;
            else if (value == "never-open") unit.show = SimulatedUnit::Show::NeverOpen;
            else return Fail(path + ".show", "must be \"open\", \"fail\" or \"never-open\"");
        }
        return Seconds(node["latency"], path + ".latency", kMaxLatency, unit.latency);
    }

    bool Network(const JsonNode& root, SimulatedAdNetwork& network) {
        if (!OnlyKeys(root, "", {"default", "units", "countdown", "reward"})) return false;
        // Must run before the units are read, since each of them starts as a copy of these
        // defaults.
        if (JsonNode defaults = root["default"]; defaults && !Unit(defaults, "default", network.defaults)) return false;
        if (JsonNode units = root["units"]) {
            if (!units.IsObject()) return Fail("units", "must be an object of ad unit ids");
            for (const std::string& id : units.Keys()) {
                // With a default latency of 2 and an entry holding only "load": "no-fill", the
                // unit ends up with no-fill and latency 2.
                SimulatedUnit unit = network.defaults;
                if (!Unit(units[id], "units." + id, unit)) return false;
                network.units[id] = unit;
            }
        }
        if (JsonNode countdown = root["countdown"]) {
            if (!OnlyKeys(countdown, "countdown", {"interstitial", "rewarded"})) return false;
            if (!Seconds(countdown["interstitial"], "countdown.interstitial", kMaxCountdown, network.interstitialCountdown)) return false;
            if (!Seconds(countdown["rewarded"], "countdown.rewarded", kMaxCountdown, network.rewardedCountdown)) return false;
        }
        if (JsonNode reward = root["reward"]) {
            if (!OnlyKeys(reward, "reward", {"type", "amount"})) return false;
            if (JsonNode type = reward["type"]) {
                if (!type.IsString()) return Fail("reward.type", "must be a text");
                network.rewardType = type.AsString();
            }
            if (JsonNode amount = reward["amount"]) {
                // Unlike the times, the amount has no range here; negative and fractional numbers
                // pass.
                if (!amount.IsNumber() || !std::isfinite(amount.AsDouble())) return Fail("reward.amount", "must be a number");
                network.rewardAmount = amount.AsDouble();
            }
        }
        return true;
    }

private:
    std::string fileName_;
    std::string& error_;
};

}  // namespace

const SimulatedUnit& SimulatedAdNetwork::Unit(const std::string& unitId) const {
    auto it = units.find(unitId);
    // The reference points into this network, so it lasts only until the network is replaced or
    // destroyed.
    return it == units.end() ? defaults : it->second;
}

std::optional<SimulatedAdNetwork> SimulatedAdNetwork::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    // Cleared first because Reader keeps an error text that is already set; a leftover message
    // would hide the new one.
    error.clear();
    std::string parseError;
    JsonNode root = JsonNode::Parse(text, &parseError);
    if (!root) {
        error = fileName + ": not JSON (" + parseError + ")";
        return std::nullopt;
    }
    SimulatedAdNetwork network;
    Reader reader(fileName, error);
    if (!reader.Network(root, network)) return std::nullopt;
    return network;
}

std::optional<SimulatedAdNetwork> SimulatedAdNetwork::Load(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = Files::Read(path, &reason);
    if (!text) {
        error = path + ": cannot be read (" + reason + ")";
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::string SimulatedAdNetwork::DefaultFile() { return Resources::AssetsDirectory() + "/ads/simulated-ad-network.json"; }

}  // namespace engine::ads
