/*
 * Turns a call into readable text, such as Name(1, true), and logs it instead of running it.
 */
#include "engine/platform/ActivityBridge.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/StateWriter.h"

namespace engine::ActivityBridge {

namespace {
std::string Describe(const BridgeArgument& argument) {
    return std::visit(
        [](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            // Handled apart from the numbers because a stream would print a bool as 1 or 0 by
            // default.
            if constexpr (std::is_same_v<V, bool>) return value ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return StateWriter::Quote(value);
            else {
                std::ostringstream text;
                text << value;
                return text.str();
            }
        },
        argument);
}
}  // namespace

void Call(std::string_view method, const std::vector<BridgeArgument>& args) {
    std::string call(method);
    call += "(";
    // The separator goes before each argument but the first, so an empty list gives just "()".
    for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + Describe(args[i]);
    call += ")";
    Log::Info("ActivityBridge", "there is no Android activity on this platform; dropped the call " + call);
}

}  // namespace engine::ActivityBridge
