#pragma once
// A UI image: its rectangle filled with the tint colour, optionally through a texture, and
// optionally with rounded corners (the look of panels and buttons).

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
public:
    /// The texture stretched over the rectangle (nullptr: plain colour).
    std::shared_ptr<Texture> texture;

    const Texture* MainTexture() const override { return texture.get(); }

    /// Radius of the rounded corners in canvas units (0: square corners); at most half the
    /// shorter side is used.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    /// Triangles per rounded corner (at least 1).
    int CornerSegments() const { return cornerSegments_; }
    void SetCornerSegments(int segments);

protected:
    void PopulateMesh(UiMesh& mesh) override;

private:
    float cornerRadius_ = 0;
    int cornerSegments_ = 8;
};

}  // namespace engine
