/*
 * Turns the ad settings JSON into a MobileAdsSettings value and picks the half of it that belongs
 * to the platform being built. Reading is strict about what is present and lenient about what is
 * absent: an unknown key, a wrong type or an out-of-range value rejects the whole asset, while a
 * missing key leaves the default already in the struct. The reader's methods pass a bool upwards
 * and share one error string, so the first failure stops the chain. FromJson fills a fresh object,
 * and UseFile and ReadSettings put it in place of the old settings only after everything has
 * passed.
 */
#include "ads/MobileAdsSettings.h"

#include <initializer_list>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace Tarnwick {

namespace {

/// Reads the asset; the first problem ends it, naming the file and the key path.
class SettingsReader {
public:
    // Both strings are held by reference, so they must outlive the reader. `error` must come in
    // empty, since Fail writes only into an empty one.
    SettingsReader(const std::string& fileName, std::string& error) : fileName_(fileName), error_(error) {}

    // Returns false in every case, so a check can end with `return Fail(...)`. A finished message
    // reads like "ads.json: adMobConfig.iosConfig.appId: must be a text".
    bool Fail(const std::string& key, const std::string& problem) {
        if (error_.empty()) error_ = fileName_ + ": " + key + ": " + problem;
        return false;
    }
    // Must run before the values of `node` are read, because the readers below treat a missing key
    // as fine and would let a misspelt one pass unnoticed. A new setting therefore needs its name
    // in the caller's `allowed` list as well as a read call; without the first, files that use it
    // are refused.
    bool Object(const engine::JsonNode& node, const std::string& path, std::initializer_list<std::string_view> allowed) {
        if (!node.IsObject()) return Fail(path.empty() ? "(top level)" : path, "must be an object");
        for (const std::string& key : node.Keys()) {
            bool known = false;
            for (std::string_view a : allowed) known = known || key == a;
            if (!known) return Fail(Join(path, key), "unknown key");
        }
        return true;
    }
    // An empty path means the top level and adds no dot: ("", "adsEnabled") gives "adsEnabled",
    // ("adMobConfig", "iosConfig") gives "adMobConfig.iosConfig".
    static std::string Join(const std::string& path, std::string_view key) { return path.empty() ? std::string(key) : path + "." + std::string(key); }

    // True means "no problem", not "found": with the key absent `out` is left alone and keeps its
    // default. The other value readers follow the same rule.
    bool Bool(const engine::JsonNode& parent, const std::string& path, const char* key, bool& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        if (!node.IsBool()) return Fail(Join(path, key), "must be true or false");
        out = node.AsBool();
        return true;
    }
    bool String(const engine::JsonNode& parent, const std::string& path, const char* key, std::string& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        if (!node.IsString()) return Fail(Join(path, key), "must be a text");
        out = node.AsString();
        return true;
    }
    bool Seconds(const engine::JsonNode& parent, const std::string& path, const char* key, float& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        // Written as !(x >= 0) rather than x < 0 so that NaN, which fails every comparison, is
        // refused too. Both ends are allowed: 0 and 86400 pass, -1 and 86401 do not.
        if (!node.IsNumber() || !(node.AsFloat() >= 0) || node.AsFloat() > 86400)
            return Fail(Join(path, key), "must be a number of seconds from 0 to 86400");
        out = node.AsFloat();
        return true;
    }
    // The position of the matching name becomes the enum's numeric value, so `names` must follow
    // the enumerators in order, from 0 and without gaps. For consentSetting, "RequireAll" is third
    // in the list and is stored as value 2. Inserting or reordering enumerators means changing the
    // list in step.
    template <class E>
    bool Enum(const engine::JsonNode& parent, const std::string& path, const char* key, std::initializer_list<const char*> names, E& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        std::string choices;
        int index = 0;
        for (const char* name : names) {
            if (node.IsString() && node.AsString() == name) {
                out = static_cast<E>(index);
                return true;
            }
            // Collects the names that did not match, so the list is complete when the loop runs
            // out. A node that is not a text matches none of them and gets the same message.
            choices += std::string(index ? ", " : "") + "\"" + name + "\"";
            ++index;
        }
        return Fail(Join(path, key), "must be one of " + choices);
    }
    bool NetworkId(const engine::JsonNode& parent, const std::string& path, const char* key, std::string& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        for (const std::string& id : MobileAdsSettings::NetworkIds())
            if (node.IsString() && node.AsString() == id) {
                out = id;
                return true;
            }
        // The ids are spelt out by hand here, so a change to NetworkIds() needs this text changed
        // too.
        return Fail(Join(path, key), "must be \"None\", \"AdMob\" or \"VantorAds\"");
    }
    bool Position(const engine::JsonNode& parent, const std::string& path, BannerPosition& out) {
        return Enum(parent, path, "bannerPosition", {"Top", "TopLeft", "TopRight", "Bottom", "BottomLeft", "BottomRight"}, out);
    }

    // `key` doubles as the path in messages because the platform sections sit at the top level.
    // The && chain stops at the first bad value, which can leave `out` partly filled.
    bool Platform(const engine::JsonNode& parent, const char* key, MobileAdsSettings::PlatformSettings& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        return Object(node, key, {"bannerNetworkId", "interstitialNetworkId", "rewardNetworkId"}) &&
               NetworkId(node, key, "bannerNetworkId", out.bannerNetworkId) &&
               NetworkId(node, key, "interstitialNetworkId", out.interstitialNetworkId) &&
               NetworkId(node, key, "rewardNetworkId", out.rewardNetworkId);
    }

    bool AdMobPlatform(const engine::JsonNode& parent, const std::string& parentPath, const char* key,
                       MobileAdsSettings::AdMobConfig::Config& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        const std::string path = Join(parentPath, key);
        if (!Object(node, path,
                    {"appId", "bannerUnitId", "interstitialUnitId", "rewardUnitId", "showBannerOnStart", "deviceTestIds",
                     "bannerSize", "bannerPosition"}))
            return false;
        if (!String(node, path, "appId", out.appId) || !String(node, path, "bannerUnitId", out.bannerUnitId) ||
            !String(node, path, "interstitialUnitId", out.interstitialUnitId) || !String(node, path, "rewardUnitId", out.rewardUnitId) ||
            !Bool(node, path, "showBannerOnStart", out.showBannerOnStart) ||
            !Enum(node, path, "bannerSize", {"Banner", "MediumRectangle", "IABBanner", "Leaderboard", "SmartBanner"}, out.bannerSize) ||
            !Position(node, path, out.bannerPosition))
            return false;
        // A list in the file replaces the default ids instead of adding to them, so an empty list
        // leaves none.
        if (engine::JsonNode ids = node["deviceTestIds"]) {
            if (!ids.IsArray()) return Fail(Join(path, "deviceTestIds"), "must be a list of texts");
            out.deviceTestIds.clear();
            for (const engine::JsonNode& id : ids.Elements()) {
                if (!id.IsString()) return Fail(Join(path, "deviceTestIds"), "must be a list of texts");
                out.deviceTestIds.push_back(id.AsString());
            }
        }
        return true;
    }

    // The banner switch is "showBannerOnAppStart" here but "showBannerOnStart" in the AdMob
    // section; either name in the other's section is refused as an unknown key.
    bool VantorPlatform(const engine::JsonNode& parent, const std::string& parentPath, const char* key,
                        MobileAdsSettings::VantorAdsConfig::Config& out) {
        engine::JsonNode node = parent[key];
        if (!node) return true;
        const std::string path = Join(parentPath, key);
        return Object(node, path,
                      {"gameId", "bannerPlacement", "interstitialPlacement", "rewardPlacement", "showBannerOnAppStart", "bannerPosition"}) &&
               String(node, path, "gameId", out.gameId) && String(node, path, "bannerPlacement", out.bannerPlacement) &&
               String(node, path, "interstitialPlacement", out.interstitialPlacement) &&
               String(node, path, "rewardPlacement", out.rewardPlacement) &&
               Bool(node, path, "showBannerOnAppStart", out.showBannerOnAppStart) && Position(node, path, out.bannerPosition);
    }

    // On false, `s` may already hold some of the file's values, so the caller must discard it.
    bool Settings(const engine::JsonNode& asset, MobileAdsSettings& s) {
        if (!Object(asset, "",
                    {"adsEnabled", "consentSetting", "consentEndpoint", "minSecondsBetweenInterstitials",
                     "secondsBeforeFirstInterstitial", "androidSettings", "iosSettings", "adMobConfig", "vantorAdsConfig"}))
            return false;
        if (!Bool(asset, "", "adsEnabled", s.adsEnabled) ||
            !Enum(asset, "", "consentSetting", {"NotRequired", "RequireOnlyInEEA", "RequireAll"}, s.consentSetting) ||
            !String(asset, "", "consentEndpoint", s.consentEndpoint) ||
            !Seconds(asset, "", "minSecondsBetweenInterstitials", s.minSecondsBetweenInterstitials) ||
            !Seconds(asset, "", "secondsBeforeFirstInterstitial", s.secondsBeforeFirstInterstitial) || !Platform(asset, "androidSettings", s.androidSettings) ||
            !Platform(asset, "iosSettings", s.iosSettings))
            return false;
        // The two network sections are optional, and each one's keys are checked before its
        // platform parts are read.
        if (engine::JsonNode admob = asset["adMobConfig"]) {
            if (!Object(admob, "adMobConfig", {"androidConfig", "iosConfig", "isChildDirected"}) ||
                !AdMobPlatform(admob, "adMobConfig", "androidConfig", s.adMobConfig.androidConfig) ||
                !AdMobPlatform(admob, "adMobConfig", "iosConfig", s.adMobConfig.iosConfig) ||
                !Bool(admob, "adMobConfig", "isChildDirected", s.adMobConfig.isChildDirected))
                return false;
        }
        if (engine::JsonNode vantor = asset["vantorAdsConfig"]) {
            if (!Object(vantor, "vantorAdsConfig", {"androidConfig", "iosConfig", "enableTestAds"}) ||
                !VantorPlatform(vantor, "vantorAdsConfig", "androidConfig", s.vantorAdsConfig.androidConfig) ||
                !VantorPlatform(vantor, "vantorAdsConfig", "iosConfig", s.vantorAdsConfig.iosConfig) ||
                !Bool(vantor, "vantorAdsConfig", "enableTestAds", s.vantorAdsConfig.enableTestAds))
                return false;
        }
        return true;
    }

private:
    const std::string& fileName_;
    std::string& error_;
};

}  // namespace

// Includes the disabled id, which makes it a valid choice in the file. The list is built on the
// first call and lives until the program ends, so the reference can be kept.
const std::vector<std::string>& MobileAdsSettings::NetworkIds() {
    static const std::vector<std::string> ids{DisabledNetworkId, AdMobNetworkId, VantorAdsNetworkId};
    return ids;
}

// The choice is made at compile time: a build without both macros, a desktop one included, gets
// the Android value. It returns a reference to its argument, so callers must pass something that
// lives on, such as a member, and not a temporary.
template <class T>
const T& MobileAdsSettings::ReturnPlatformValue(const T& androidValue, const T& iosValue) {
#if defined(__APPLE__) && defined(SPINDROP_IOS)
    (void)androidValue;
    return iosValue;
#else
    (void)iosValue;
    return androidValue;
#endif
}

// The reference points into this object and must not be used after it is gone.
const MobileAdsSettings::PlatformSettings& MobileAdsSettings::CurrentPlatformSettings() const {
    return ReturnPlatformValue(androidSettings, iosSettings);
}
// An ad type counts as enabled when the id selected for it is not the disabled one; these three
// functions do not test adsEnabled themselves.
bool MobileAdsSettings::AreBannerAdsEnabled() const { return SelectedBannerAdNetworkId() != DisabledNetworkId; }
bool MobileAdsSettings::AreInterstitialAdsEnabled() const { return SelectedInterstitialAdNetworkId() != DisabledNetworkId; }
bool MobileAdsSettings::AreRewardAdsEnabled() const { return SelectedRewardAdNetworkId() != DisabledNetworkId; }
const MobileAdsSettings::AdMobConfig::Config& MobileAdsSettings::AdMob() const {
    return ReturnPlatformValue(adMobConfig.androidConfig, adMobConfig.iosConfig);
}
const MobileAdsSettings::VantorAdsConfig::Config& MobileAdsSettings::VantorAds() const {
    return ReturnPlatformValue(vantorAdsConfig.androidConfig, vantorAdsConfig.iosConfig);
}

// All or nothing: the values go into a local object that is dropped on failure, so no half-read
// settings get out. `fileName` serves only for messages; nothing is opened here.
std::optional<MobileAdsSettings> MobileAdsSettings::FromJson(const engine::JsonNode& asset, const std::string& fileName, std::string& error) {
    // Text left from an earlier call would make Fail keep it and hide the new problem.
    error.clear();
    MobileAdsSettings settings;
    SettingsReader reader(fileName, error);
    if (!reader.Settings(asset, settings)) return std::nullopt;
    return settings;
}

// Fails in one of three ways, each with its own message: the file cannot be read, it is not JSON,
// or a setting is refused.
bool MobileAdsSettings::UseFile(const std::string& path, std::string& error) {
    std::string reason;
    std::optional<std::string> text = engine::Files::Read(path, &reason);
    if (!text) {
        error = path + ": cannot be read (" + reason + ")";
        return false;
    }
    engine::JsonNode asset = engine::JsonNode::Parse(*text, &reason);
    if (!asset) {
        error = path + ": not JSON (" + reason + ")";
        return false;
    }
    std::optional<MobileAdsSettings> settings = FromJson(asset, path, error);
    if (!settings) return false;
    // Reached only after the whole file has passed, so a bad file does not replace the current
    // instance.
    SetInstance(std::make_unique<MobileAdsSettings>(std::move(*settings)));
    return true;
}

// Takes an asset that is already parsed and overwrites this object in one assignment. If the asset
// is refused, the problem is logged and the object keeps the values it had.
void MobileAdsSettings::ReadSettings(const engine::JsonNode& asset) {
    std::string error;
    // The path is put together only to name the file in the log line.
    std::optional<MobileAdsSettings> settings = FromJson(asset, engine::Resources::AssetsDirectory() + "/settings/MobileAdsSettings.json", error);
    if (!settings) {
        engine::Log::Error("MobileAdsSettings", error + "; ads stay off");
        return;
    }
    *this = std::move(*settings);
}

}  // namespace Tarnwick
