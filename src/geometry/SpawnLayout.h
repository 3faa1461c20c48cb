#pragma once
// Where a fresh block of balls goes inside a maze, shared by the game, the level check and the
// level tool's preview.

#include <vector>

#include "engine/base/Math.h"

namespace Tarnwick::Spindrop {

/// Local positions (in the maze's space) of `count` balls of diameter `diameter` in a slab
/// reaching from -wallLength to +wallLength along z: square rows in the maze plane, layers
/// stacked along -z, each layer holding at most ceil(count / layers) balls. Empty when no
/// layer fits or count < 1.
std::vector<engine::Vector3> SpawnPositions(int count, float diameter, float wallLength);

}  // namespace Tarnwick::Spindrop
