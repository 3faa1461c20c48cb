#pragma once
// PNG files of RGBA pixels (screenshots, level previews, and the tests that check them).

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// RGBA8 pixels, rows bottom to top (as GL reads them and as Texture stores them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    /// The pixel at (x, y), y = 0 at the bottom row; the four bytes R, G, B, A.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

/// Writes `image` to `path`. False, with a log line, when it cannot.
bool WritePng(const std::string& path, const PixelImage& image);
/// Writes a texture's pixels to `path`. False, with a log line, when it cannot.
bool WritePng(const std::string& path, const Texture& texture);
/// Reads the PNG at `path` as RGBA. False, with a log line, when it cannot.
bool ReadPng(const std::string& path, PixelImage& image);

}  // namespace engine
