#pragma once
// What the UI layer hands the renderer each frame: coloured, optionally textured triangles in
// window pixels (origin bottom-left), drawn in order after the 3D pass.

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Service.h"

namespace engine {

class Texture;

struct UiVertex {
    Vector2 position;  ///< window pixels, y up from the bottom-left
    Vector2 uv;        ///< texture coordinates (0..1, v up); ignored without a texture
    Color color;       ///< multiplied with the texture sample
};

struct UiBatch {
    const Texture* texture = nullptr;  ///< nullptr: plain colour
    std::vector<UiVertex> vertices;    ///< three per triangle
    bool clip = false;                 ///< scissor to clipRect (pixels: x, y, width, height)
    float clipRect[4] = {0, 0, 0, 0};
};

struct UiDrawList {
    std::vector<UiBatch> batches;
    void Clear() { batches.clear(); }
};

/// Something that adds UI to the frame (the canvas system); the renderer asks every source
/// registered with it after drawing the scene.
class UiDrawSource {
public:
    virtual ~UiDrawSource() = default;
    virtual void BuildUi(UiDrawList& out, int screenWidth, int screenHeight) = 0;
};

/// Where UI draw sources register; the renderer asks them in registration order.
class UiLayer : public Service {
public:
    void Add(UiDrawSource* source) { sources_.push_back(source); }
    void Remove(UiDrawSource* source) { std::erase(sources_, source); }
    void Build(UiDrawList& out, int screenWidth, int screenHeight) {
        out.Clear();
        for (UiDrawSource* s : sources_) s->BuildUi(out, screenWidth, screenHeight);
    }

private:
    std::vector<UiDrawSource*> sources_;
};

}  // namespace engine
