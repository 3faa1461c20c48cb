#pragma once
// Internal: what a GL renderer draws into, as a window backend provides it (an SDL window on
// desktop, a canvas in the browser): the drawable's size and presenting a finished frame.

namespace engine {

class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    /// Size of the drawable area in pixels (larger than the window size on HiDPI displays).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    /// Shows the frame drawn into the back buffer.
    virtual void SwapBuffers() = 0;
};

}  // namespace engine
