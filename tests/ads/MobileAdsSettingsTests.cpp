/*
 * Checks how ad settings are read from JSON and how they become the shared instance. A table of
 * malformed texts goes through FromJson, where the exact message matters as much as the failure.
 * The shipped asset then goes through UseFile, which installs what it read for Instance() to hand
 * out, and its values are checked there. A broken file loaded afterwards has to fail without
 * disturbing them, so the order of the two UseFile calls is part of the test.
 */
#include "ads/MobileAdsSettings.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/TempDirectory.h"

namespace Tarnwick {
namespace {

struct BadSettings {
    const char* text;
    const char* error;
};

// Messages are compared whole: the name given to FromJson, the dotted path of the key, then the
// rule it broke. A reworded rule or a new allowed value therefore needs its row changed too.
TEST(MobileAdsSettingsTest, AMalformedFileNamesTheFileAndTheKey) {
    const BadSettings cases[] = {
        {R"({"adsEnabled": "yes"})", "ads.json: adsEnabled: must be true or false"},
        {R"({"consentSetting": "Sometimes"})", R"(ads.json: consentSetting: must be one of "NotRequired", "RequireOnlyInEEA", "RequireAll")"},
        {R"({"androidSettings": {"bannerNetworkId": "Other"}})", R"(ads.json: androidSettings.bannerNetworkId: must be "None", "AdMob" or "VantorAds")"},
        {R"({"adMobConfig": {"androidConfig": {"deviceTestIds": "abc"}}})", "ads.json: adMobConfig.androidConfig.deviceTestIds: must be a list of texts"},
        {R"({"adMobConfig": {"iosConfig": {"bannerPosition": "Middle"}}})",
         R"(ads.json: adMobConfig.iosConfig.bannerPosition: must be one of "Top", "TopLeft", "TopRight", "Bottom", "BottomLeft", "BottomRight")"},
        {R"({"adMobConfig": {"androidConfig": {"bannerSize": 3}}})",
         R"(ads.json: adMobConfig.androidConfig.bannerSize: must be one of "Banner", "MediumRectangle", "IABBanner", "Leaderboard", "SmartBanner")"},
        {R"({"adsEnable": true})", "ads.json: adsEnable: unknown key"},
        {R"({"minSecondsBetweenInterstitials": -1})", "ads.json: minSecondsBetweenInterstitials: must be a number of seconds from 0 to 86400"},
        {R"({"secondsBeforeFirstInterstitial": "180"})", "ads.json: secondsBeforeFirstInterstitial: must be a number of seconds from 0 to 86400"},
    };
    for (const BadSettings& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(MobileAdsSettings::FromJson(engine::JsonNode::Parse(c.text), "ads.json", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(MobileAdsSettingsTest, TheShippedAssetIsTheGamesSetupAndDesktopReadsTheAndroidValues) {
    std::string error;
    ASSERT_TRUE(MobileAdsSettings::UseFile(engine::Resources::AssetsDirectory() + "/settings/MobileAdsSettings.json", error)) << error;
    const MobileAdsSettings& s = MobileAdsSettings::Instance();
    EXPECT_TRUE(s.adsEnabled);
    EXPECT_EQ(s.consentSetting, MobileAdsSettings::ConsentSetting::RequireOnlyInEEA);
    // Addresses are compared, so a copy with equal values would not pass.
    EXPECT_EQ(&s.CurrentPlatformSettings(), &s.androidSettings);
    EXPECT_EQ(&s.AdMob(), &s.adMobConfig.androidConfig);
    EXPECT_TRUE(s.AreBannerAdsEnabled());
    EXPECT_TRUE(s.AreInterstitialAdsEnabled());
    EXPECT_TRUE(s.AreRewardAdsEnabled());  // the level-complete popup offers a reward
    EXPECT_EQ(s.AdMob().bannerPosition, BannerPosition::Bottom);
    EXPECT_TRUE(s.consentEndpoint.starts_with("https://"));
    EXPECT_EQ(s.minSecondsBetweenInterstitials, 120);
    EXPECT_EQ(s.secondsBeforeFirstInterstitial, 180);

    testsupport::TempDirectory folder;
    ASSERT_TRUE(engine::Files::Write(folder / "bad.json", R"({"adsEnabled": 1})"));
    EXPECT_FALSE(MobileAdsSettings::UseFile(folder / "bad.json", error));
    // UseFile puts the full path in front of the message, where the cases above have only the
    // short name they passed in. The number 1 is refused as a boolean.
    EXPECT_EQ(error, folder / "bad.json" + ": adsEnabled: must be true or false");
    // Asks for the instance again instead of using s, which refers to the one in place before the
    // second load.
    EXPECT_TRUE(MobileAdsSettings::Instance().adsEnabled);  // a bad file leaves the settings as they were
}

}  // namespace
}  // namespace Tarnwick
