#pragma once
// The window renderer: OpenGL ES 3.0 (GLSL ES 3.00, so a WebGL2 build can use it unchanged).
// Depth-tested, flat-shaded meshes (one normal per face) lit by one directional light plus
// ambient, then the UI layer's draw list on top, alpha-blended.

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class RenderSurface;

class GlRenderer : public Renderer {
public:
    /// A renderer for `surface`, whose GL context must be current; nullptr, with a log line,
    /// when its shaders do not build. The surface must outlive the renderer.
    static std::unique_ptr<GlRenderer> Create(RenderSurface& surface);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool HasDisplay() const override { return true; }
    /// Draws the current scene once more and reads it back: the same picture as the last frame.
    bool SaveScreenshot(const std::string& path) override;
    /// Draws the scene and the UI, then presents the frame.
    void Render() override;

    struct Impl;

private:
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
