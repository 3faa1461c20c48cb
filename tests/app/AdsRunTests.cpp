#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "support/LocalHttpServer.h"
#include "support/TempDirectory.h"

namespace Tarnwick::Spindrop {
namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AdsRun, TheBotAnswersTheConsentQuestionAndClosesEveryInterstitialItIsShown) {
    testsupport::TempDirectory folder;
    testsupport::LocalHttpServer eea({200, R"({"is_request_in_eea_or_unknown": true})"});
    std::string config = engine::Files::Read(engine::Resources::AssetsDirectory() + "/game.json").value_or("");
    const std::string cadence = "\"numLevelsBetweenAds\": 3";
    ASSERT_NE(config.find(cadence), std::string::npos);
    config.replace(config.find(cadence), cadence.size(), "\"numLevelsBetweenAds\": 1");
    ASSERT_TRUE(engine::Files::Write(folder / "game.json", config));

    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seconds = 60;
    options.configFile = folder / "game.json";
    options.dataDir = folder / "data";
    options.logFile = folder / "log.txt";
    options.consentEndpoint = eea.Url("");
    ASSERT_EQ(RunApp(options, ComposeGame), kExitOk);
    const std::string log = engine::Files::Read(options.logFile).value_or("");

    EXPECT_EQ(Count(log, "[MobileAdsManager] User location: InEEA"), 1);
    EXPECT_EQ(Count(log, "[MobileAdsManager] Setting consent status to: NonPersonalized"), 1);
    const int shown = Count(log, "[AdMob] Interstitial Ad shown");
    EXPECT_GE(shown, 2);  // levels of the first minute end after about 15 s each
    EXPECT_EQ(Count(log, "[AdMob] Interstitial Ad closed"), shown);
    EXPECT_NE(engine::Files::Read(folder / "data/save.json").value_or("").find(R"("mobile_ads_manager":{"ads_removed":false,"consent_status":2})"),
              std::string::npos);
}

}  // namespace
}  // namespace Tarnwick::Spindrop
