// spindrop: the game, in a window or headless (spindrop --help lists the options).
#include "run/GameRun.h"
#include "demos/ListDemo.h"
#include "run/Runner.h"
#include "demos/UiDemo.h"

int main(int argc, char** argv) {
    using namespace Tarnwick::Spindrop;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunCommandLine(arguments, [](engine::Engine& engine, RunContext& context) {
        if (context.options.uiDemo)
            ComposeUiDemo(engine, context);
        else if (context.options.listDemoRows > 0)
            ComposeListDemo(engine, context);
        else
            ComposeGame(engine, context);
    });
}
