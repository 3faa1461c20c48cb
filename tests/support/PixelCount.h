#pragma once
// Counting pixels of a colour in a screenshot, for tests that check where things were drawn.

#include <cmath>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/io/PngFile.h"

namespace testsupport {

/// Number of pixels in [x0, x1) x [y0, y1) (y up) whose channels are each within 24 of `color`.
inline int CountNear(const engine::PixelImage& image, int x0, int y0, int x1, int y1, engine::Color color) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = image.At(x, y);
            float want[3] = {color.r * 255, color.g * 255, color.b * 255};
            bool near = true;
            for (int c = 0; c < 3; ++c) near = near && std::abs(static_cast<float>(p[c]) - want[c]) <= 24;
            count += near ? 1 : 0;
        }
    return count;
}

}  // namespace testsupport
