#pragma once
// The phone's activity bridge: calls a method of the running Android activity. A desktop has
// no such activity: there a call is logged and dropped, and a typed call gives its type's
// default value.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One argument of a bridge call.
using BridgeArgument = std::variant<bool, int, std::int64_t, double, std::string>;

namespace ActivityBridge {

/// Calls `method` with `args` on the running activity; the result is dropped.
void Call(std::string_view method, const std::vector<BridgeArgument>& args = {});

/// Calls `method` with `args` and returns its result as T (T's default value on desktop).
template <class T> T Call(std::string_view method, const std::vector<BridgeArgument>& args = {}) {
    Call(method, args);
    return T{};
}

}  // namespace ActivityBridge
}  // namespace engine
