#pragma once
// `spindrop --ui-demo`: a small UI scene on its own, to see the UI layer work in a window or
// headless: a panel with a title, a picture and a button whose label counts its clicks (each
// click plays a sound and is logged onto an on-screen log).

#include "run/Runner.h"

namespace Tarnwick::Spindrop {

/// Scene composer of the UI demo (see SceneComposer).
void ComposeUiDemo(engine::Engine& engine, RunContext& context);

}  // namespace Tarnwick::Spindrop
