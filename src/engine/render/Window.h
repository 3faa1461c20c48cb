#pragma once
// Opening the window: the window service (events into the engine) and the renderer that draws
// into it, installed together. The desktop build opens an SDL window, the browser build the
// page's canvas; each build links one of the two.

#include <string>

namespace engine {

class Engine;

struct WindowSettings {
    std::string title = "Spindrop";
    int width = 540;         ///< window width in screen coordinates (pixels without HiDPI scaling)
    int height = 960;        ///< window height in screen coordinates
    int samples = 4;         ///< multisampling samples per pixel (0: off)
    bool vsync = true;       ///< wait for the display's refresh when presenting a frame
};

/// Opens the window and installs it and its renderer as the engine's SdlWindow and Renderer
/// services. False, with a log line, when no window or GL ES 3.0 renderer can be made; the
/// engine then stays headless.
bool OpenWindow(Engine& engine, const WindowSettings& settings);

}  // namespace engine
