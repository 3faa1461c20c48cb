#pragma once
// The screen (window) size in pixels, its DPI and the safe area. The window backend keeps it
// current; headless runs set it from the command line.

#include "engine/base/Math.h"
#include "engine/scene/Service.h"

namespace engine {

/// A rectangle in pixels, origin bottom-left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// How far the safe area stands in from each edge, in pixels: what a notch or a home indicator takes.
struct EdgeInsets {
    float left = 0, right = 0, bottom = 0, top = 0;
};

class Screen : public Service {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Dots per inch of the display (96 when unknown).
    float Dpi() const { return dpi_; }
    /// The part of the screen not covered by notches or rounded corners; the whole screen
    /// unless insets were set.
    PixelRect SafeArea() const;
    EdgeInsets SafeAreaInsets() const { return {insetLeft_, insetRight_, insetBottom_, insetTop_}; }

    void SetSize(int width, int height) { width_ = width; height_ = height; }
    void SetDpi(float dpi) { dpi_ = dpi; }
    /// Insets in pixels from each edge (for testing notched layouts).
    void SetSafeAreaInsets(float left, float right, float bottom, float top);

private:
    int width_ = 540, height_ = 960;
    float dpi_ = 96;
    float insetLeft_ = 0, insetRight_ = 0, insetBottom_ = 0, insetTop_ = 0;
};

}  // namespace engine
