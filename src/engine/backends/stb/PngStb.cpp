// PNG files through stb_image_write and stb_image (the implementations come from Debian's libstb).
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/PngFile.h"
#include "engine/render/Texture.h"

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image) {
    const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        Log::Error("PNG " + path + " not written: no pixels");
        return false;
    }
    // stb writes top to bottom: start at the top row and step backwards through memory.
    const int stride = image.width * 4;
    const std::uint8_t* topRow = image.At(0, image.height - 1);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, topRow, -stride)) {
        Log::Error("PNG " + path + " not written: cannot write the file");
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Texture& texture) {
    PixelImage image{texture.Width(), texture.Height(), {}};
    image.rgba.assign(texture.Pixels(), texture.Pixels() + static_cast<size_t>(texture.Width()) * texture.Height() * 4);
    return WritePng(path, image);
}

bool ReadPng(const std::string& path, PixelImage& image) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("PNG " + path + " not read: " + stbi_failure_reason());
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row)  // the file's first row is the top one
        std::memcpy(&image.rgba[static_cast<size_t>(height - 1 - row) * stride], data + static_cast<size_t>(row) * stride, stride);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
