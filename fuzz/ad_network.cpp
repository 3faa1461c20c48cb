// The simulated ad network's file (--ad-network FILE): an accepted file gives every unit
// latencies, fills and countdowns in their ranges; anything else is refused naming the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "engine/ads/SimulatedAdNetwork.h"

using engine::ads::SimulatedAdNetwork;
using engine::ads::SimulatedUnit;

// Feeds arbitrary bytes to the ad network parser and aborts on a result that breaks its contract.
// libFuzzer calls the initializer once, then the test function per input; a refusal is checked for
// its reason, an accepted network for its numbers. The parse result and the error text are local,
// so one input leaves nothing in them for the next.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

namespace {
void CheckUnit(const SimulatedUnit& unit) {
    using fuzzsupport::Check;
    // Infinity passes the comparison with 0, so finiteness is tested as well.
    Check(std::isfinite(unit.latency) && unit.latency >= 0, "a latency of 0 seconds or more");
    Check(unit.fillAfter >= -1, "fills after a count of failures, or never");
    Check(!unit.errorMessage.empty(), "a failure has a message");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto network = SimulatedAdNetwork::Parse(text, "net.json", error);
    // Fails both ways: on a network that comes with error text, and on a refusal without any.
    Check(network.has_value() == error.empty(), "a network, or a reason and no network");
    if (!network) {
        Check(error.starts_with("net.json"), "the reason names the file");
        return 0;
    }
    CheckUnit(network->defaults);
    for (const auto& [id, unit] : network->units) CheckUnit(unit);
    Check(std::isfinite(network->interstitialCountdown) && network->interstitialCountdown >= 0, "a countdown of 0 seconds or more");
    Check(std::isfinite(network->rewardedCountdown) && network->rewardedCountdown >= 0, "a countdown of 0 seconds or more");
    Check(std::isfinite(network->rewardAmount), "a finite reward");
    return 0;
}
