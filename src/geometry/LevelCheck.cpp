#include "geometry/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "game/BallSetRules.h"

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

/// The XY outline of one wall piece in the main level object's space, with its bounds.
struct Outline {
    Vector2 p[4];
    Vector2 lo, hi;
};

std::vector<Outline> Outlines(const LevelObjectGeometry& geometry) {
    std::vector<Outline> out;
    out.reserve(geometry.pieces.size());
    for (const auto& piece : geometry.pieces) {
        const engine::Vector3 offset = geometry.ParentOffset(piece.parent);
        Outline o;
        for (int i = 0; i < 4; ++i) {
            const auto& c = piece.corners[static_cast<size_t>(i)];
            o.p[i] = {c.x + offset.x, c.y + offset.y};
        }
        o.lo = o.hi = o.p[0];
        for (const auto& q : o.p) {
            o.lo = {std::min(o.lo.x, q.x), std::min(o.lo.y, q.y)};
            o.hi = {std::max(o.hi.x, q.x), std::max(o.hi.y, q.y)};
        }
        out.push_back(o);
    }
    return out;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegment(Vector2 q, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (q - (a + ab * t)).Length();
}

/// Distance from `q` to the convex outline (0 inside), whichever way the outline winds.
float DistanceToOutline(Vector2 q, const Outline& o) {
    int sides[2] = {0, 0};
    float best = INFINITY;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = o.p[i], b = o.p[(i + 1) % 4];
        ++sides[Cross(b - a, q - a) > 0 ? 1 : 0];
        best = std::min(best, DistanceToSegment(q, a, b));
    }
    return sides[0] == 4 || sides[1] == 4 ? 0.0f : best;
}

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

/// The first ball, for the smallest count that has one, that overlaps a wall; "" when all fit.
std::string FindSpawnOverlap(const std::vector<Outline>& outlines, const GeometrySettings& settings, const BallSettings& balls) {
    const float d = balls.ballDiameter, radius = d * 0.5f;
    const int most = std::max(balls.startingBalls, balls.maxNumBalls);
    // Only walls near the largest block can touch a ball.
    float reach = 0;
    for (int n = 1; n <= most; ++n)
        for (const auto& p : SpawnPositions(n, d, settings.wallLength)) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
    reach += radius;
    std::vector<const Outline*> near;
    for (const auto& o : outlines)
        if (o.lo.x < reach && o.hi.x > -reach && o.lo.y < reach && o.hi.y > -reach) near.push_back(&o);
    for (int n = 1; n <= most; ++n) {
        const auto positions = SpawnPositions(n, d, settings.wallLength);
        for (size_t k = 0; k < positions.size(); ++k) {
            const Vector2 centre{positions[k].x, positions[k].y};
            for (const Outline* o : near)
                if (DistanceToOutline(centre, *o) < radius)
                    return "spawn: with " + std::to_string(n) + (n == 1 ? " ball, ball " : " balls, ball ") + std::to_string(k) +
                           Format(" at (%.3f, %.3f, %.3f) overlaps a wall", positions[k].x, positions[k].y, positions[k].z);
        }
    }
    return {};
}

/// Whether a ball can roll from the origin (the centre of the spawn region) to beyond every wall.
std::string FindEscapeProblem(const std::vector<Outline>& outlines, float ballDiameter) {
    Vector2 lo{0, 0}, hi{0, 0};
    for (const auto& o : outlines) {
        lo = {std::min(lo.x, o.lo.x), std::min(lo.y, o.lo.y)};
        hi = {std::max(hi.x, o.hi.x), std::max(hi.y, o.hi.y)};
    }
    // A tenth of a ball, but no finer than 4000 cells across: a coarser grid only asks for
    // wider openings, it never lets a ball through where it does not fit.
    const float step = std::max(ballDiameter / 10, std::max(hi.x - lo.x, hi.y - lo.y) / 4000);
    const float clearance = ballDiameter * 0.5f + step * 0.70711f;
    // A border of open cells around everything: reaching it means the ball is out.
    const float margin = clearance + 2 * step;
    lo = lo - Vector2{margin, margin};
    hi = hi + Vector2{margin, margin};
    const int nx = static_cast<int>(std::ceil((hi.x - lo.x) / step)) + 1;
    const int ny = static_cast<int>(std::ceil((hi.y - lo.y) / step)) + 1;
    auto centre = [&](int ix, int iy) { return lo + Vector2{step * static_cast<float>(ix), step * static_cast<float>(iy)}; };
    std::vector<std::uint8_t> blocked(static_cast<size_t>(nx) * static_cast<size_t>(ny), 0);
    for (const auto& o : outlines) {
        const int x0 = std::max(0, static_cast<int>(std::floor((o.lo.x - clearance - lo.x) / step)));
        const int x1 = std::min(nx - 1, static_cast<int>(std::ceil((o.hi.x + clearance - lo.x) / step)));
        const int y0 = std::max(0, static_cast<int>(std::floor((o.lo.y - clearance - lo.y) / step)));
        const int y1 = std::min(ny - 1, static_cast<int>(std::ceil((o.hi.y + clearance - lo.y) / step)));
        for (int iy = y0; iy <= y1; ++iy)
            for (int ix = x0; ix <= x1; ++ix) {
                std::uint8_t& cell = blocked[static_cast<size_t>(iy) * nx + ix];
                if (!cell && DistanceToOutline(centre(ix, iy), o) < clearance) cell = 1;
            }
    }
    const int sx = static_cast<int>(std::lround(-lo.x / step)), sy = static_cast<int>(std::lround(-lo.y / step));
    if (blocked[static_cast<size_t>(sy) * nx + sx])
        return Format("no way out: the centre of the spawn region has no room for a ball of diameter %g", ballDiameter);
    std::deque<std::pair<int, int>> open{{sx, sy}};
    blocked[static_cast<size_t>(sy) * nx + sx] = 2;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        if (x == 0 || y == 0 || x == nx - 1 || y == ny - 1) return {};
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [ax, ay] : next) {
            std::uint8_t& cell = blocked[static_cast<size_t>(ay) * nx + ax];
            if (cell) continue;
            cell = 2;
            open.emplace_back(ax, ay);
        }
    }
    return Format("no way out: a ball of diameter %g cannot roll from the spawn region to the outside", ballDiameter);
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
    const auto outlines = Outlines(geometry);
    if (std::string spawn = FindSpawnOverlap(outlines, settings, balls); !spawn.empty()) problems.push_back(spawn);
    if (std::string escape = FindEscapeProblem(outlines, d); !escape.empty()) problems.push_back(escape);
    return problems;
}

}  // namespace Tarnwick::Spindrop
