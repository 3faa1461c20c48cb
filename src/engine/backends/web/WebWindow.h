#pragma once
// The browser window: a WebGL 2 context on the page's canvas. Page events become engine input
// (touches, mouse, keys, the back gesture as the back key), the canvas follows its size on the
// page at the display's pixel ratio (2 at most, lowered while frames run long), and a hidden page
// pauses the application (which saves), its frames and its sound.

#include <memory>

#include "engine/render/RenderSurface.h"
#include "engine/render/Window.h"
#include "engine/scene/Service.h"

namespace engine {

class WebWindow : public Service, public RenderSurface {
public:
    /// Makes the WebGL 2 context on the canvas "#canvas" current and starts listening to the
    /// page; nullptr, with a log line, when the browser has no WebGL 2. Sets the Screen's size
    /// and DPI when the engine has one.
    static std::unique_ptr<WebWindow> Open(const WindowSettings& settings);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    int PixelWidth() const override;
    int PixelHeight() const override;
    /// Nothing to do: the browser shows the frame when the animation frame returns.
    void SwapBuffers() override {}

    int Priority() const override { return -100; }  // before Input applies the injected events
    /// Follows the canvas's size on the page; watches the frame time.
    void BeginFrame() override;

    struct Impl;

private:
    explicit WebWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
