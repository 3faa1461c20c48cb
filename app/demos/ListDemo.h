#pragma once
// `spindrop --list-demo ROWS`: a scrolling list of ROWS numbered rows on its own, flung once
// from the top shortly after the start, to see the recyclable list at any length: however
// long the list, only the rows in sight hold a view (--dump-scene shows them).

#include "run/Runner.h"

namespace Tarnwick::Spindrop {

/// Scene composer of the list demo (see SceneComposer); the row count comes from the options.
void ComposeListDemo(engine::Engine& engine, RunContext& context);

}  // namespace Tarnwick::Spindrop
