/*
 * Stores the screen's size, DPI and edge insets and derives the safe area from them on each call,
 * so a resize needs no further update.
 */
#include "engine/platform/Screen.h"

namespace engine {

PixelRect Screen::SafeArea() const {
    // At 540 by 960 with 20 at the bottom and 40 at the top this gives {0, 20, 540, 900}.
    return {insetLeft_, insetBottom_, static_cast<float>(width_) - insetLeft_ - insetRight_,
            static_cast<float>(height_) - insetBottom_ - insetTop_};
}

void Screen::SetSafeAreaInsets(float left, float right, float bottom, float top) {
    insetLeft_ = left;
    insetRight_ = right;
    insetBottom_ = bottom;
    insetTop_ = top;
}

}  // namespace engine
