#pragma once
// An RGBA8 texture with per-pixel writes. Renderers upload it again when its version grows.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture {
public:
    enum class Filter { Point, Bilinear };
    Texture(int width, int height, Filter filter = Filter::Point)
        : width_(width), height_(height), filter_(filter), pixels_(static_cast<size_t>(width * height) * 4, 255) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    Filter GetFilter() const { return filter_; }
    /// Pixel (x, y) with y = 0 at the bottom row; out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    /// Single-channel coverage written as white with that alpha (glyph atlases).
    void SetAlpha(int x, int y, std::uint8_t alpha);
    /// Marks the pixel changes as done, so renderers upload them.
    void Apply() { version_ = NextVersion(); }
    /// Changes on every Apply. Versions come from one counter for all textures, so a renderer's
    /// cache keyed by (address, version) never mistakes a new texture for a freed one.
    std::uint64_t Version() const { return version_; }
    const std::uint8_t* Pixels() const { return pixels_.data(); }

private:
    int width_, height_;
    Filter filter_;
    static std::uint64_t NextVersion();
    std::vector<std::uint8_t> pixels_;  // rows bottom to top, RGBA
    std::uint64_t version_ = NextVersion();
};

}  // namespace engine
