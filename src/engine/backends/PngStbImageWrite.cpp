// PNG files through stb_image_write (the implementation comes from Debian's libstb).
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/PngWriter.h"

namespace engine {

bool WritePng(const Texture& texture, const std::string& path) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return false;
    // The texture keeps its rows bottom to top; PNG wants the top row first.
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> flipped(rowBytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * rowBytes], texture.Pixels() + static_cast<size_t>(y) * rowBytes, rowBytes);
    return stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(rowBytes)) != 0;
}

}  // namespace engine
