#include "geometry/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/RollingGrid.h"
#include "geometry/SpawnLayout.h"
#include "geometry/WallOutline.h"

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

/// The first ball, for the smallest count that has one, that overlaps a wall; "" when all fit.
std::string FindSpawnOverlap(const std::vector<WallOutline>& outlines, const GeometrySettings& settings, const BallSettings& balls) {
    const float d = balls.ballDiameter, radius = d * 0.5f;
    const int most = std::max(balls.startingBalls, balls.maxNumBalls);
    // Only walls near the largest block can touch a ball.
    float reach = 0;
    for (int n = 1; n <= most; ++n)
        for (const auto& p : SpawnPositions(n, d, settings.wallLength)) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
    reach += radius;
    std::vector<const WallOutline*> near;
    for (const auto& o : outlines)
        if (o.lo.x < reach && o.hi.x > -reach && o.lo.y < reach && o.hi.y > -reach) near.push_back(&o);
    for (int n = 1; n <= most; ++n) {
        const auto positions = SpawnPositions(n, d, settings.wallLength);
        for (size_t k = 0; k < positions.size(); ++k) {
            const Vector2 centre{positions[k].x, positions[k].y};
            for (const WallOutline* o : near)
                if (DistanceToOutline(centre, *o) < radius)
                    return "spawn: with " + std::to_string(n) + (n == 1 ? " ball, ball " : " balls, ball ") + std::to_string(k) +
                           Format(" at (%.3f, %.3f, %.3f) overlaps a wall", positions[k].x, positions[k].y, positions[k].z);
        }
    }
    return {};
}

/// Whether a ball can roll from the origin (the centre of the spawn region) to beyond every wall.
std::string FindEscapeProblem(const std::vector<WallOutline>& outlines, float ballDiameter) {
    const RollingGrid grid(outlines, ballDiameter);
    const GridCell start = grid.CellAt({0, 0});
    if (!grid.IsOpen(start))
        return Format("no way out: the centre of the spawn region has no room for a ball of diameter %g", ballDiameter);
    if (grid.DistancesToOutside().At(start) < 0)
        return Format("no way out: a ball of diameter %g cannot roll from the spawn region to the outside", ballDiameter);
    return {};
}

/// Whether balls can wedge across the maze's channels: two balls touching each other and the
/// two walls lock when the line between them stands steep across the channel, which happens
/// where the clear width lies between about 1.7 and 3 ball diameters. Narrower channels take
/// the balls single file; in wider ones no pair reaches across.
std::string FindWedgingChannels(float channelWidth, float ballDiameter) {
    const float ratio = channelWidth / ballDiameter;
    if (channelWidth <= 0 || ratio < kSingleFileChannel || ratio >= kWideChannel) return {};
    return Format("jam: channels %.3f wide (%.2f ball diameters) let balls wedge across them; keep them under %.1f or at "
                  "%.0f ball diameters or more",
                  channelWidth, ratio, kSingleFileChannel, kWideChannel);
}

}  // namespace

std::vector<std::string> CheckLevelObject(const LevelObjectGeometry& geometry, const GeometrySettings& settings,
                                          const BallSettings& balls) {
    std::vector<std::string> problems;
    const float d = balls.ballDiameter;
    if (!(d > 0) || SpawnPositions(1, d, settings.wallLength).empty()) {
        problems.push_back(Format("spawn: a ball of diameter %g does not fit in a maze %g deep; no ball can be placed", d,
                                  2 * settings.wallLength));
        return problems;
    }
    const auto outlines = WallOutlines(geometry);
    if (std::string spawn = FindSpawnOverlap(outlines, settings, balls); !spawn.empty()) problems.push_back(spawn);
    if (std::string escape = FindEscapeProblem(outlines, d); !escape.empty()) problems.push_back(escape);
    if (std::string jam = FindWedgingChannels(geometry.channelWidth, d); !jam.empty()) problems.push_back(jam);
    return problems;
}

}  // namespace Tarnwick::Spindrop
