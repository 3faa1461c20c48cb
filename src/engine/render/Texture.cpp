/*
 * Converts between float colours and a texture's RGBA bytes, and hands out version numbers. Pixel
 * writes leave the version alone until Apply takes a new one.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cmath>

namespace engine {

std::uint64_t Texture::NextVersion() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

namespace {
// Clamped before scaling, so 1.5 gives 255; 0.5 gives 127.5, rounded to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Four bytes per pixel: at width 10, pixel (3, 2) starts at byte 92.
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetAlpha(int x, int y, std::uint8_t alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = alpha;
}

}  // namespace engine
