/*
 * Checks how Resources finds and loads text and settings assets, and what it logs when it cannot.
 * The fixture points the shared assets directory at a temporary folder and captures the log, so a
 * test puts files in place, loads them and compares the warnings. A missing settings asset stays
 * silent, while a missing text resource or a broken settings asset warns.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

using namespace engine;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetAssetsDirectory(assets.Path()); }
    // An empty path brings back the default. The setting outlives the fixture, and would otherwise
    // go on naming this test's folder.
    void TearDown() override { Resources::SetAssetsDirectory(""); }
    // A failed ASSERT_TRUE returns from Put only: the test is marked failed but goes on.
    void Put(const std::string& name, const std::string& text) { ASSERT_TRUE(Files::Write(assets / name, text)); }

    testsupport::TempDirectory assets;
    testsupport::LogCapture log;
};

TEST(Resources, DefaultsToTheSourceTreesAssetsFolder) {
    Resources::SetAssetsDirectory("");
    // The macro must expand to a string literal, as it is joined to "/assets" by the compiler.
    EXPECT_EQ(Resources::AssetsDirectory(), SPINDROP_SOURCE_DIR "/assets");
}

TEST_F(ResourcesTest, LoadsATextResourceByItsPathWithoutExtension) {
    Put("levels/level_001.json", R"({"levelType":0})");
    // With both extensions present, .json wins over .txt.
    Put("levels/level_001.txt", "not this one");
    Put("notes/readme.txt", "plain text");
    EXPECT_EQ(Resources::LoadText("levels/level_001"), R"({"levelType":0})");
    EXPECT_EQ(Resources::LoadText("notes/readme"), "plain text");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMissingTextResourceWarnsWithWhereItLooked) {
    EXPECT_EQ(Resources::LoadText("levels/level_404"), std::nullopt);
    const std::string stem = assets / "levels/level_404";
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Resources] No text resource \"levels/level_404\" (looked for " +
                                                    stem + ".json and " + stem + ".txt)"});
}

TEST_F(ResourcesTest, AnUnreadableTextResourceWarnsWithTheReason) {
    // A folder at the .json path counts as found but unreadable, so the warning gives the reason
    // and not the list of places searched.
    ASSERT_TRUE(Files::CreateDirectories(assets / "levels/odd.json"));
    EXPECT_EQ(Resources::LoadText("levels/odd"), std::nullopt);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"[Resources] Cannot read text resource " +
                                                    (assets / "levels/odd.json") + ": Is a directory"});
}

TEST_F(ResourcesTest, LoadsASettingsAssetFromTheSettingsFolder) {
    Put("settings/MobileAdsSettings.json", R"({"adsEnabled": true})");
    JsonNode asset = Resources::LoadSettings("MobileAdsSettings");
    EXPECT_TRUE(asset["adsEnabled"].AsBool());
    EXPECT_FALSE(Resources::LoadSettings("Missing"));  // quietly: the caller falls back to defaults
    EXPECT_TRUE(log.Lines().empty());
}

struct BadAsset {
    const char* text;
    const char* reason;  // the start of it, where the parser's own words follow
    friend void PrintTo(const BadAsset& c, std::ostream* os) { *os << "'" << c.text << "'"; }
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class ResourcesBadSettings : public ResourcesTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(ResourcesBadSettings, WarnsNamingTheFileAndTheReason) {
    Put("settings/Broken.json", GetParam().text);
    EXPECT_FALSE(Resources::LoadSettings("Broken"));
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string expected =
        "[Resources] Settings asset " + (assets / "settings/Broken.json") + " cannot be used: " + GetParam().reason;
    // Compares only as many characters as expected holds. In the last case the closing brace is
    // the seventh character, hence column 7.
    EXPECT_EQ(log.Lines()[0].substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(Assets, ResourcesBadSettings, ::testing::Values(
    BadAsset{"[1, 2]", "the top level is not an object"},
    BadAsset{"", "parse error at line 1, column 1: "},
    BadAsset{"{\"a\": }", "parse error at line 1, column 7: "}));

}  // namespace
