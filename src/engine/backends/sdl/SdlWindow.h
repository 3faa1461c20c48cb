#pragma once
// The desktop window: an SDL2 window with an OpenGL ES 3.0 context. Each frame it pumps the
// window's events into the engine: input (through Input's Inject* calls, like every other
// input source), the screen size, application pause and resume, and quitting.

#include <memory>

#include "engine/render/RenderSurface.h"
#include "engine/render/Window.h"
#include "engine/scene/Service.h"

namespace engine {

class SdlWindow : public Service, public RenderSurface {
public:
    /// Opens the window and its GL context and makes the context current; nullptr, with a log
    /// line, when there is no display or no OpenGL ES 3.0 context. Sets the Screen's size and
    /// DPI when the engine has one.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int PixelWidth() const override;
    int PixelHeight() const override;
    void SwapBuffers() override;

    int Priority() const override { return -100; }  // before Input applies the injected events
    void BeginFrame() override;

    struct Impl;

private:
    explicit SdlWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
