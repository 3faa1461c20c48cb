#pragma once
// The window renderer: OpenGL ES 3.0 (GLSL ES 3.00, so a WebGL2 build can use it unchanged).
// The scene goes into a multisampled framebuffer (resolved into the window's, so edges are
// smooth on every GL ES 3.0 and WebGL2 target): each camera's background, then depth-tested
// meshes lit per pixel by one directional light plus ambient (smooth where a mesh has normals
// per vertex, flat otherwise). The UI layer's draw list goes on top, alpha-blended.

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class RenderSurface;

class GlRenderer : public Renderer {
public:
    /// A renderer for `surface`, whose GL context must be current, drawing the scene with
    /// `samples` samples per pixel (0: no multisampling; capped at what the driver offers);
    /// nullptr, with a log line, when its shaders do not build. The surface must outlive it.
    static std::unique_ptr<GlRenderer> Create(RenderSurface& surface, int samples = 4);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool HasDisplay() const override { return true; }
    /// Draws the current scene once more and reads it back: the same picture as the last frame.
    bool SaveScreenshot(const std::string& path) override;
    /// Draws the scene and the UI, then presents the frame.
    void Render() override;
    int LastFrameDrawCalls() const override;

    struct Impl;

private:
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
