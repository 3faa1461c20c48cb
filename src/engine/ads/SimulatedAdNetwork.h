#pragma once
// What the simulated ad network does, per ad unit: whether a load fills, finds no ad or fails
// with a message, whether a show opens, fails or never opens, and how long the network takes
// to answer. Read from a small JSON file (spindrop --ad-network FILE):
//
//     {
//       "default": {"load": "fill", "latency": 0.6},
//       "units": {
//         "unit-that-never-fills": {"load": "no-fill", "latency": 1.5},
//         "broken-unit": {"load": "error", "error": "Internal error"},
//         "shy-unit": {"show": "fail"}
//       },
//       "countdown": {"interstitial": 5, "rewarded": 10},
//       "reward": {"type": "coins", "amount": 10}
//     }
//
// "load" is "fill", "no-fill" or "error" (with "error": the message; with "fillAfter": N, a
// failing unit fills from its (N+1)th load on, as a network that recovers); "show" is "open",
// "fail" or "never-open"; "latency" is seconds (0..60). A unit without an entry behaves as
// "default". Every key is optional; an unknown key or a wrong value is an error naming both.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ads {

/// How the network answers for one ad unit.
struct SimulatedUnit {
    enum class Load { Fill, NoFill, Error };
    enum class Show { Open, Fail, NeverOpen };
    Load load = Load::Fill;
    std::string errorMessage = "Internal error";  ///< the failure message of Load::Error
    Show show = Show::Open;
    int fillAfter = -1;     ///< with a failing load: loads after this many failures fill (-1: never)
    float latency = 0.6f;  ///< seconds of real frame time from a load (or show) to the network's answer
};

struct SimulatedAdNetwork {
    SimulatedUnit defaults;                     ///< units without an entry of their own
    std::map<std::string, SimulatedUnit> units; ///< by ad unit id
    float interstitialCountdown = 5;  ///< seconds before an interstitial's close control appears
    float rewardedCountdown = 10;     ///< seconds a rewarded ad must run to grant its reward
    std::string rewardType = "coins"; ///< the reward a rewarded ad grants
    double rewardAmount = 10;

    /// The behaviour of `unitId`.
    const SimulatedUnit& Unit(const std::string& unitId) const;

    /// Reads the network from JSON `text`; none, with `error` naming `fileName` and the key,
    /// when the text is not a valid description.
    static std::optional<SimulatedAdNetwork> Parse(std::string_view text, const std::string& fileName, std::string& error);
    /// Reads the file `path` (see Parse).
    static std::optional<SimulatedAdNetwork> Load(const std::string& path, std::string& error);
    /// The default file, assets/ads/simulated-ad-network.json.
    static std::string DefaultFile();
};

}  // namespace engine::ads
