#pragma once
// The scene `spindrop` shows until the game composes its own: a few balls falling into a
// turning box, seen by a camera that looks along +z.

#include "Runner.h"

namespace Tarnwick::Spindrop {

void ComposeDemoScene(engine::Engine& engine, const RunContext& context);

}  // namespace Tarnwick::Spindrop
