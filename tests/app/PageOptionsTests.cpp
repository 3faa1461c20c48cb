#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/PageOptions.h"

using namespace Tarnwick::Spindrop;

namespace {

// Anyone can send a link: what decides where data goes or what is trusted never comes from one.
TEST(PageOptions, RefusesEveryOptionThatDecidesWhereDataGoesOrWhatIsTrusted) {
    const std::vector<std::string> refused = {
        "--consent-endpoint=https://elsewhere/", "--config=/etc/passwd", "--input=x.json", "--ad-network=a.json",
        "--ads-settings=s.json", "--data-dir=/tmp", "--log=l.txt", "--report=r.json", "--screenshot=s.png",
        "--dump-scene=d.json", "--push-refresh", "--headless", "--help", "--no-such-option"};
    for (const std::string& argument : refused) {
        ParsedOptions parsed = ParsePageOptions({"--autoplay", argument});
        EXPECT_FALSE(parsed.Ok()) << argument;
        const std::string name = argument.substr(2, argument.find('=') - 2);
        EXPECT_EQ(parsed.error, "\"" + name + "\" cannot be given in the page address") << argument;
        EXPECT_EQ(parsed.options, Options()) << argument;
    }
}

TEST(PageOptions, TakesTheOptionsOfWhatIsShownAndHowItIsPlayed) {
    ParsedOptions parsed = ParsePageOptions({"--autoplay", "--fixed-dt=0.02", "--screen=400x800", "--safe-area=40,20,0,0"});
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.fixedDelta, 0.02f);
    EXPECT_EQ(parsed.options.screenWidth, 400);
    EXPECT_EQ(parsed.options.safeArea, (SafeAreaInsets{40, 20, 0, 0}));
    // An allowed option is still checked as the command line checks it.
    EXPECT_FALSE(ParsePageOptions({"--fixed-dt=-1"}).Ok());
}

}  // namespace
