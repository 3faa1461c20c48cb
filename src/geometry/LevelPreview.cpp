#include "geometry/LevelPreview.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/SpawnLayout.h"

namespace Tarnwick::Spindrop {

using engine::Color;
using engine::Vector2;

namespace {

constexpr int kSamples = 4;  // per pixel and axis

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Works for either winding: a point is outside only when it lies strictly left of one edge and
// strictly right of another. Points exactly on an edge count as inside.
bool InsideConvex(const Vector2 (&quad)[4], Vector2 q) {
    bool anyLeft = false, anyRight = false;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(quad[(i + 1) % 4] - quad[i], q - quad[i]);
        anyLeft |= side > 0;
        anyRight |= side < 0;
    }
    return !(anyLeft && anyRight);
}

/// Coverage masks: one bit per sample of every pixel.
class SampleMask {
public:
    /// A `size` x `size` picture of the world-space square of half side `half` round `centre`.
    SampleMask(int size, Vector2 centre, float half)
        : size_(size), centre_(centre), half_(half), bits_(static_cast<size_t>(size) * size, 0) {}

    /// Sets the samples inside the world-space box [lo, hi] for which `inside` holds.
    void Fill(Vector2 lo, Vector2 hi, const std::function<bool(Vector2)>& inside) {
        const int x0 = std::max(0, ToPixel(lo.x - centre_.x)), x1 = std::min(size_ - 1, ToPixel(hi.x - centre_.x));
        const int y0 = std::max(0, ToPixel(lo.y - centre_.y)), y1 = std::min(size_ - 1, ToPixel(hi.y - centre_.y));
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                std::uint16_t& bits = bits_[static_cast<size_t>(py) * size_ + px];
                for (int s = 0; s < kSamples * kSamples; ++s)
                    if (!(bits & (1u << s)) && inside(SamplePoint(px, py, s))) bits = static_cast<std::uint16_t>(bits | (1u << s));
            }
    }
    /// Share of the samples of pixel (px, py) that are set.
    float Coverage(int px, int py) const {
        return static_cast<float>(std::popcount(bits_[static_cast<size_t>(py) * size_ + px])) / (kSamples * kSamples);
    }

private:
    int ToPixel(float world) const { return static_cast<int>(std::floor((world + half_) / (2 * half_) * static_cast<float>(size_))); }
    Vector2 SamplePoint(int px, int py, int s) const {
        const float fx = (static_cast<float>(px) + (static_cast<float>(s % kSamples) + 0.5f) / kSamples) / static_cast<float>(size_);
        const float fy = (static_cast<float>(py) + (static_cast<float>(s / kSamples) + 0.5f) / kSamples) / static_cast<float>(size_);
        return {centre_.x + fx * 2 * half_ - half_, centre_.y + fy * 2 * half_ - half_};
    }
    int size_;
    Vector2 centre_;
    float half_;
    std::vector<std::uint16_t> bits_;
};

}  // namespace

engine::Texture DrawLevelPreview(const LevelObjectGeometry& geometry, const GeometrySettings& settings, const BallSettings& balls,
                                 int size, const PreviewLook& look) {
    // Front faces (c5..c8) in the main level object's space.
    std::vector<std::array<Vector2, 4>> faces;
    Vector2 low{-1, -1}, high{1, 1};
    bool triangle = false;
    for (const auto& piece : geometry.pieces) {
        const engine::Vector3 offset = geometry.ParentOffset(piece.parent);
        triangle |= piece.parent == WallPieceParent::TriangleContainer;
        std::array<Vector2, 4> face;
        for (size_t i = 0; i < 4; ++i) {
            face[i] = {piece.corners[i + 4].x + offset.x, piece.corners[i + 4].y + offset.y};
            low = {std::min(low.x, face[i].x), std::min(low.y, face[i].y)};
            high = {std::max(high.x, face[i].x), std::max(high.y, face[i].y)};
        }
        faces.push_back(face);
    }
    // Circles and squares are framed round the centre they turn about, whatever gaps they have;
    // a triangle reaches further up from that centre than down, so it is framed round its box
    // (round its centre it would sit high in the picture).
    Vector2 centre{0, 0};
    float half = std::max({-low.x, high.x, -low.y, high.y});
    if (triangle) {
        centre = (low + high) * 0.5f;
        half = 0.5f * std::max(high.x - low.x, high.y - low.y);
    }
    half *= 1.06f;

    SampleMask walls(size, centre, half), ballMask(size, centre, half);
    for (const auto& face : faces) {
        Vector2 lo = face[0], hi = face[0];
        for (const auto& p : face) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const Vector2 quad[4] = {face[0], face[1], face[2], face[3]};
        walls.Fill(lo, hi, [&](Vector2 q) { return InsideConvex(quad, q); });
    }
    const float radius = balls.ballDiameter * 0.5f;
    for (const auto& p : SpawnPositions(balls.startingBalls, balls.ballDiameter, settings.wallLength)) {
        const Vector2 ball{p.x, p.y};
        ballMask.Fill(ball - Vector2{radius, radius}, ball + Vector2{radius, radius},
                      [&](Vector2 q) { return (q - ball).Length() <= radius; });
    }

    engine::Texture picture(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Color c = Color::Lerp(look.background, look.wall, walls.Coverage(px, py));
            picture.SetPixel(px, py, Color::Lerp(c, look.ball, ballMask.Coverage(px, py)));
        }
    return picture;
}

}  // namespace Tarnwick::Spindrop
