#include "geometry/CircleGeometry.h"

#include <cmath>

namespace Tarnwick::Spindrop {

using engine::Vector2;

namespace {

/// The pieces of one ring of radius `distance`; sections flagged in `removedSections` are left out.
void AddCircleRing(const std::vector<bool>& removedSections, int numSections, float distance, const GeometrySettings& settings,
                   std::vector<WallPieceGeometry>& out) {
    const float smoothness = settings.circleSmoothness;
    // A section is cut into ceil(smoothness) pieces of (section angle / smoothness) each, so a
    // fractional smoothness makes the last piece reach beyond the section's end. Counting the
    // pieces as an integer keeps a huge smoothness from stalling a float counter.
    if (numSections < 1 || !(smoothness > 0) || !std::isfinite(smoothness)) return;
    const float alpha = 360.0f / static_cast<float>(numSections);
    const float w = settings.wallThickness;
    const auto piecesPerSection = static_cast<long long>(std::ceil(static_cast<double>(smoothness)));
    for (int j = 0; j < numSections; ++j) {
        if (removedSections[static_cast<size_t>(j)]) continue;
        const float step = alpha / smoothness;
        const float start = alpha * static_cast<float>(j);
        for (long long c = 1; c <= piecesPerSection; ++c) {
            const Vector2 a = CircleDirection(start + step * static_cast<float>(c));
            const Vector2 b = CircleDirection(start + step * static_cast<float>(c - 1));
            out.push_back(MakeWallPiece(WallPieceParent::MainLevelObject, a * (w + distance), b * (w + distance), b * (distance - w),
                                        a * (distance - w), settings.wallLength));
        }
    }
}

/// The marks outside the sections of the outer rim (radius `distance`) that are left out, in
/// pieces of the rings' smoothness along each.
void AddCircleExitMarks(const std::vector<bool>& removedSections, int numSections, float distance, const GeometrySettings& settings,
                        std::vector<WallPieceGeometry>& out) {
    const float smoothness = settings.circleSmoothness;
    if (numSections < 1 || !(smoothness > 0) || !std::isfinite(smoothness)) return;
    const float alpha = 360.0f / static_cast<float>(numSections);
    const auto pieces = static_cast<int>(std::ceil(static_cast<double>(smoothness)));
    for (int j = 0; j < numSections; ++j) {
        if (!removedSections[static_cast<size_t>(j)]) continue;
        // The ends are trimmed by a wall thickness as a straight opening's are: measured along
        // the rim, that is the first and last piece each shortened at its outer end.
        const float trim = settings.wallThickness / distance * engine::kRadToDeg;
        const float start = alpha * static_cast<float>(j) + trim, span = alpha - 2 * trim;
        if (span <= 0) continue;
        for (int c = 0; c < pieces; ++c) {
            const float a0 = start + span * static_cast<float>(c) / static_cast<float>(pieces);
            const float a1 = start + span * static_cast<float>(c + 1) / static_cast<float>(pieces);
            const Vector2 mid = CircleDirection((a0 + a1) * 0.5f);
            // MakeExitMark trims a wall thickness off both ends; lengthen each piece to make up.
            const Vector2 along = (CircleDirection(a1) - CircleDirection(a0)).Normalized() * settings.wallThickness;
            out.push_back(MakeExitMark(WallPieceParent::MainLevelObject, CircleDirection(a0) * distance - along,
                                       CircleDirection(a1) * distance + along, mid, settings));
        }
    }
}

/// The radial walls of one band from the ring of radius `inner` to the ring of radius `outer`.
void AddCircleStraightWalls(const std::vector<bool>& removedWalls, int numSections, float outer, float inner,
                            const GeometrySettings& settings, std::vector<WallPieceGeometry>& out) {
    if (numSections < 1) return;
    const float alpha = 360.0f / static_cast<float>(numSections);
    const float w = settings.wallThickness;
    for (int k = 0; k < numSections; ++k) {
        if (removedWalls[static_cast<size_t>(k)]) continue;
        const Vector2 d = CircleDirection(alpha * static_cast<float>(k));
        const Vector2 p = CircleDirection(alpha * static_cast<float>(k) + 90.0f);  // towards increasing angle
        const Vector2 outerEnd = d * (outer + w);
        const Vector2 innerEnd = d * (inner - w);
        out.push_back(MakeWallPiece(WallPieceParent::MainLevelObject, innerEnd + p * w, outerEnd + p * w, outerEnd - p * w,
                                    innerEnd - p * w, settings.wallLength));
    }
}

}  // namespace

Vector2 CircleDirection(float degrees) {
    const float radians = degrees * engine::kDegToRad;
    return {-std::sin(radians), std::cos(radians)};
}

LevelObjectGeometry BuildCircleLevelObject(const LevelData& levelData, const GeometrySettings& settings) {
    LevelObjectGeometry geometry;
    geometry.levelSize = settings.circleLevelSize;
    geometry.outsideColliderSize = settings.circleLevelSize + 1;
    const int rings = levelData.NumInnerRings();
    const int sections = levelData.NumStraightWalls();
    const auto& removedRings = levelData.RemovedCircleWalls();
    const auto& removedBands = levelData.RemovedStraightWalls();
    if (removedRings.empty()) return geometry;  // a file that is not valid
    const float inner = settings.circleInnerSize;
    AddCircleRing(removedRings[0], sections, inner, settings, geometry.pieces);
    const float spacing = (settings.circleLevelSize - inner) / static_cast<float>(rings + 1);
    geometry.channelWidth = spacing - 2 * settings.wallThickness;
    for (int k = 1; k <= rings + 1; ++k) {
        const float radius = spacing * static_cast<float>(k) + inner;
        AddCircleRing(removedRings[static_cast<size_t>(k)], sections, radius, settings, geometry.pieces);
        if (k == rings + 1) AddCircleExitMarks(removedRings[static_cast<size_t>(k)], sections, radius, settings, geometry.exitMarks);
        AddCircleStraightWalls(removedBands[static_cast<size_t>(k - 1)], sections, radius,
                               spacing * static_cast<float>(k - 1) + inner, settings, geometry.pieces);
    }
    return geometry;
}

}  // namespace Tarnwick::Spindrop
