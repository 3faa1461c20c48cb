/*
 * Plays the whole game headless with a bot for a minute and judges the run by what it leaves
 * behind: the exit code, the log and the save file. Each case starts a local server with a fixed
 * EEA answer and writes edited copies of the shipped game and ads settings to a temporary folder.
 * RunApp gets all of these through Options, and the log is read once it has returned. Log lines
 * are counted, so their wording is part of the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/GameRun.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

// The search resumes one character after a match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct EeaCase {
    const char* answer;         // the EEA check's answer
    const char* location;       // its "User location: " line
    int consentLines;           // "Setting consent status to: NonPersonalized" lines: the bot's answer
    const char* savedSection;   // what save.json holds for the ads manager
};

// The saved section is matched as exact text, so its key order and spacing matter: status 2 after
// the bot's answer, 0 where the question never came up.
TEST(AdsRun, TheBotAnswersTheConsentQuestionWhereAskedAndClosesEveryInterstitialItIsShown) {
    const EeaCase cases[] = {
        {R"({"is_request_in_eea_or_unknown": true})", "InEEA", 1, R"("mobile_ads_manager":{"ads_removed":false,"consent_status":2})"},
        {R"({"is_request_in_eea_or_unknown": false})", "NotInEEA", 0, R"("mobile_ads_manager":{"ads_removed":false,"consent_status":0})"},
    };
    for (const EeaCase& c : cases) {
        SCOPED_TRACE(c.location);
        // A new folder per case keeps the consent saved by the first run from answering for the
        // second.
        testsupport::TempDirectory folder;
        testsupport::LocalHttpServer eea({200, c.answer});
        std::string config = engine::Files::Read(engine::Resources::AssetsDirectory() + "/game.json").value_or("");
        const std::string cadence = "\"numLevelsBetweenAds\": 3";
        // Stops the test if the shipped value has changed; otherwise replace would be given npos
        // and throw.
        ASSERT_NE(config.find(cadence), std::string::npos);
        config.replace(config.find(cadence), cadence.size(), "\"numLevelsBetweenAds\": 1");
        ASSERT_TRUE(engine::Files::Write(folder / "game.json", config));
        // No pacing, so that a minute of play sees interstitials.
        std::string ads = engine::Files::Read(engine::Resources::AssetsDirectory() + "/settings/MobileAdsSettings.json").value_or("");
        for (const std::string key : {"\"minSecondsBetweenInterstitials\": 120", "\"secondsBeforeFirstInterstitial\": 180"}) {
            ASSERT_NE(ads.find(key), std::string::npos);
            // Keeps the quoted key up to its colon and sets the value to 0, so
            // "minSecondsBetweenInterstitials": 120 becomes "minSecondsBetweenInterstitials": 0.
            ads.replace(ads.find(key), key.size(), key.substr(0, key.find(':')) + ": 0");
        }
        ASSERT_TRUE(engine::Files::Write(folder / "ads.json", ads));

        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seconds = 60;
        options.configFile = folder / "game.json";
        options.adsSettingsFile = folder / "ads.json";
        options.dataDir = folder / "data";
        options.logFile = folder / "log.txt";
        options.consentEndpoint = eea.Url("");
        ASSERT_EQ(RunApp(options, ComposeGame), kExitOk);
        const std::string log = engine::Files::Read(options.logFile).value_or("");

        EXPECT_EQ(Count(log, std::string("[MobileAdsManager] User location: ") + c.location), 1);
        EXPECT_EQ(Count(log, "[MobileAdsManager] Setting consent status to: NonPersonalized"), c.consentLines);
        const int shown = Count(log, "[AdMob] Interstitial Ad shown");
        EXPECT_GE(shown, 2);  // levels of the first minute end after about 15 s each
        // An ad still open when the minute ends would leave this count one short.
        EXPECT_EQ(Count(log, "[AdMob] Interstitial Ad closed"), shown);
        EXPECT_NE(engine::Files::Read(folder / "data/save.json").value_or("").find(c.savedSection), std::string::npos);
    }
}

}  // namespace
}  // namespace Tarnwick::Spindrop
