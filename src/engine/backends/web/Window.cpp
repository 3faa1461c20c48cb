#include "engine/render/Window.h"

#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/web/WebWindow.h"
#include "engine/scene/Engine.h"

namespace engine {

bool OpenWindow(Engine& engine, const WindowSettings& settings) {
    std::unique_ptr<WebWindow> window = WebWindow::Open(settings);
    if (!window) return false;
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(*window, settings.samples);
    if (!renderer) return false;
    // Installed in this order, so the renderer (and its GL objects) goes before the context.
    engine.SetService<WebWindow>(std::move(window));
    engine.SetService<Renderer>(std::move(renderer));
    return true;
}

}  // namespace engine
