// Input scripts (--input FILE): an accepted script holds timed actions in time order, at
// positions on the screen; anything else is refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "run/InputScript.h"

using Tarnwick::Spindrop::InputAction;

// Parses arbitrary bytes as an input script and aborts when an accepted action breaks a rule. The
// rules on time and position hold for all actions, those on the number of points depend on the
// kind. A script with no actions passes, because the loop has nothing to test.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::Check;
    std::vector<InputAction> actions;
    std::string error;
    if (!Tarnwick::Spindrop::ParseInputScript(std::string(reinterpret_cast<const char*>(data), size), actions, error)) {
        Check(!error.empty(), "a refusal says why");
        return 0;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const InputAction& a = actions[i];
        Check(std::isfinite(a.at) && a.at >= 0, "a time of 0 seconds or more");
        // Comparing neighbours proves the whole list sorted; equal times pass, and the test of i
        // keeps i - 1 from wrapping below zero.
        Check(i == 0 || actions[i - 1].at <= a.at, "in time order");
        for (const auto& p : a.points) Check(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1, "positions on the screen");
        if (a.kind == InputAction::Kind::Tap) Check(a.points.size() == 1, "a tap at one position");
        if (a.kind == InputAction::Kind::Drag) Check(a.points.size() >= 2 && a.seconds > 0, "a drag along a path, taking time");
        if (a.kind == InputAction::Kind::Back) Check(a.points.empty(), "the back key at no position");
    }
    return 0;
}
