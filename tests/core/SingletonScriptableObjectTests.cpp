/*
 * Covers settings objects that are read from a JSON asset on first use and then kept in a slot per
 * class. The fixture points Resources at a temporary directory, the tests write files below
 * settings/ there, and Instance or GetInstance builds the object, passing a usable asset to the
 * ReadSettings override. The order of calls inside a test matters, because a lookup that loads
 * also fills the slot that a later Instance call reads.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonScriptableObject.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

namespace Tarnwick {
namespace {

struct AdsFields {
    bool adsEnabled = false;
    int bannerRetries = 3;
    void Read(const engine::JsonNode& asset) {
        adsEnabled = asset["adsEnabled"].AsBool();
        // The HasKey guard is what preserves the initial 3; without it, an absent key would still
        // cause an assignment.
        if (asset.HasKey("bannerRetries")) bannerRetries = asset["bannerRetries"].AsInt();
    }
};

// Two classes with the same fields, so that each test starts with an empty slot.
class AdsSettings : public SingletonScriptableObject<AdsSettings>, public AdsFields {
protected:
    void ReadSettings(const engine::JsonNode& asset) override { Read(asset); }
};

class PlatformAdsSettings : public SingletonScriptableObject<PlatformAdsSettings>, public AdsFields {
protected:
    void ReadSettings(const engine::JsonNode& asset) override { Read(asset); }
};

// No test writes an asset for this class, so the 7 seen later can come only from the initializer.
class MissingSettings : public SingletonScriptableObject<MissingSettings> {
public:
    int value = 7;

protected:
    void ReadSettings(const engine::JsonNode& asset) override { value = asset["value"].AsInt(); }
};

class SingletonScriptableObjectTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetAssetsDirectory(assets.Path()); }
    // The assets directory is set through a static call and outlasts the fixture, so it is reset
    // to keep this path out of later tests.
    void TearDown() override { engine::Resources::SetAssetsDirectory(""); }

    testsupport::TempDirectory assets;
    // With Info captured as well, an empty log also rules out informational messages during
    // loading.
    testsupport::LogCapture log{engine::LogLevel::Info};
};

TEST_F(SingletonScriptableObjectTest, LoadsTheAssetNamedAfterTheShortClassNameOnce) {
    ASSERT_TRUE(engine::Files::Write(assets / "settings/AdsSettings.json", R"({"adsEnabled": true})"));
    EXPECT_EQ(AdsSettings::ShortName(), "AdsSettings");
    AdsSettings& settings = AdsSettings::Instance();
    EXPECT_TRUE(settings.adsEnabled);
    EXPECT_EQ(settings.bannerRetries, 3);  // left out of the asset: keeps its default
    // Later changes to the file are not seen: the instance is kept for the run.
    ASSERT_TRUE(engine::Files::Write(assets / "settings/AdsSettings.json", R"({"adsEnabled": false})"));
    EXPECT_EQ(&AdsSettings::Instance(), &settings);
    EXPECT_TRUE(AdsSettings::Instance().adsEnabled);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonScriptableObjectTest, AMissingAssetIsCreatedInMemoryWithDefaults) {
    MissingSettings& settings = MissingSettings::Instance();
    EXPECT_EQ(settings.value, 7);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Creating Resources/MissingSettings.asset"});
    EXPECT_FALSE(engine::Files::Exists(assets / "settings/MissingSettings.json"));  // written nowhere
    EXPECT_EQ(&MissingSettings::Instance(), &settings);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SingletonScriptableObjectTest, GetInstanceLoadsUnderAnyNameAndAnUnusableAssetGivesDefaults) {
    ASSERT_TRUE(engine::Files::Write(assets / "settings/Android.json", R"({"adsEnabled": true, "bannerRetries": 5})"));
    // This is valid JSON with an array on top, so it tests the check on the asset's shape and not
    // a syntax error.
    ASSERT_TRUE(engine::Files::Write(assets / "settings/Broken.json", "[true]"));
    EXPECT_EQ(PlatformAdsSettings::GetInstance("Android").bannerRetries, 5);
    // Instance returns what GetInstance loaded as Android; no asset named after the class exists
    // here.
    EXPECT_EQ(PlatformAdsSettings::Instance().bannerRetries, 5);
    log.Clear();
    PlatformAdsSettings& fallback = PlatformAdsSettings::GetInstance("Broken");
    // The Android asset had set this to true, so false shows a fresh object and not values left
    // from the earlier load.
    EXPECT_FALSE(fallback.adsEnabled);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
        "[Resources] Settings asset " + (assets / "settings/Broken.json") + " cannot be used: the top level is not an object",
        "Creating Resources/Broken.asset"}));
}

}  // namespace
}  // namespace Tarnwick
