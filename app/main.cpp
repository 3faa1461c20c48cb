// spindrop: runs the demo scene in a window or headless (spindrop --help lists the options).
#include "DemoScene.h"
#include "Runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Tarnwick::Spindrop::RunCommandLine(arguments, Tarnwick::Spindrop::ComposeDemoScene);
}
