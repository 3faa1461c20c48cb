#pragma once
// The stack of the daily maze: from the day, a seed; from the seed, one circle, one square and
// one triangle in an order of the day's, with sizes from the middle of the shipped difficulty
// curve, each carved by the maze generator and passed by the level check with the game's own
// designer values before it is offered. Only integer arithmetic and engine::RandomSequence
// decide the files, so every build (GCC, clang, the browser) makes the same bytes for a day.

#include <cstdint>
#include <string>
#include <vector>

#include "game/CalendarDay.h"
#include "geometry/GeometrySettings.h"
#include "geometry/LevelCheck.h"

namespace Tarnwick::Spindrop {

/// The seed of `day`'s stack.
std::uint64_t DailySeed(CalendarDay day);

/// The level files of `day`'s stack, top first, checked for `balls` balls with `settings`; empty
/// (after an error line) when no maze of one of the shapes passes the check in a few tries.
std::vector<std::string> MakeDailyStack(CalendarDay day, const GeometrySettings& settings, const BallSettings& balls);

/// MD5 (hex) of the stack's files, each followed by a line break: what every build must agree on.
std::string DailyStackDigest(const std::vector<std::string>& files);

}  // namespace Tarnwick::Spindrop
