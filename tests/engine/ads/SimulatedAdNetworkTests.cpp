/*
 * Feeds JSON descriptions of an ad network to the parser and checks what it refuses and what it
 * accepts. A refusal gives a false result and an error made of the file name, the dotted path of
 * the key and the rule it broke. An accepted text gives a network whose settings are looked up by
 * unit id.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

namespace engine::ads {
namespace {

struct BadFile {
    const char* text;
    const char* error;
};

TEST(SimulatedAdNetworkTest, ABadDescriptionNamesTheFileAndTheKey) {
    const BadFile cases[] = {
        {R"({"default": {"load": "maybe"}})", R"(net.json: default.load: must be "fill", "no-fill" or "error")"},
        {R"({"units": {"u1": {"latency": -1}}})", "net.json: units.u1.latency: must be a number of seconds from 0 to 60"},
        {R"({"units": {"u1": {"show": "sometimes"}}})", R"(net.json: units.u1.show: must be "open", "fail" or "never-open")"},
        {R"({"units": {"u1": {"fillAfter": 1.5}}})", "net.json: units.u1.fillAfter: must be a whole number of failed loads, 0 or more"},
        {R"({"units": {"u1": {"colour": "red"}}})", "net.json: units.u1.colour: unknown key"},
        {R"({"countdown": {"interstitial": "five"}})", "net.json: countdown.interstitial: must be a number of seconds from 0 to 300"},
        {R"({"reward": {"amount": "ten"}})", "net.json: reward.amount: must be a number"},
        {R"({"latency": 1})", "net.json: latency: unknown key"},
        {R"([1, 2])", "net.json: (top level): must be an object"},
    };
    for (const BadFile& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't pass for this one.
        std::string error;
        EXPECT_FALSE(SimulatedAdNetwork::Parse(c.text, "net.json", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // Text that isn't JSON has no key to name, so only the start of the message is compared.
    std::string error;
    EXPECT_FALSE(SimulatedAdNetwork::Parse("{", "net.json", error));
    EXPECT_TRUE(error.starts_with("net.json: not JSON")) << error;
}

TEST(SimulatedAdNetworkTest, UnitsStartFromTheDefaultAndTheDefaultFileFillsEverything) {
    std::string error;
    auto network = SimulatedAdNetwork::Parse(
        R"({"default": {"latency": 2}, "units": {"broken": {"load": "error", "error": "Server down"}}})", "net.json", error);
    ASSERT_TRUE(network) << error;
    // The unit "broken" sets its own load and message and takes the latency of 2 from the default
    // block. The unit "other" isn't listed, and the default block says nothing of load, so Fill is
    // what remains when nobody sets it.
    EXPECT_EQ(network->Unit("broken").load, SimulatedUnit::Load::Error);
    EXPECT_EQ(network->Unit("broken").errorMessage, "Server down");
    EXPECT_EQ(network->Unit("broken").latency, 2);
    EXPECT_EQ(network->Unit("other").load, SimulatedUnit::Load::Fill);

    auto shipped = SimulatedAdNetwork::Load(SimulatedAdNetwork::DefaultFile(), error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->Unit("any").load, SimulatedUnit::Load::Fill);
    EXPECT_EQ(shipped->Unit("any").show, SimulatedUnit::Show::Open);
}

}  // namespace
}  // namespace engine::ads
