#pragma once
// The base of every drawable UI element: a tint colour, whether it takes pointer hits, and the
// mesh it draws. Subclasses build their own mesh in PopulateMesh (an image's rectangle, a
// text's glyphs, a line widget's strip) and call SetVerticesDirty when it must be rebuilt.

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Texture;

class Graphic : public Component {
public:
    /// Takes pointer hits (and so blocks what lies below it) when true.
    bool raycastTarget = true;

    /// Tint colour, 0..1 per channel.
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    /// Multiplied in when drawing, for the pressed and disabled looks of buttons (white: none).
    const Color& GetTransitionTint() const { return transitionTint_; }
    void SetTransitionTint(const Color& tint) { transitionTint_ = tint; }

    /// The texture the mesh samples, or nullptr for plain colour.
    virtual const Texture* MainTexture() const { return nullptr; }
    /// Asks for the mesh to be rebuilt before it is next drawn.
    void SetVerticesDirty() { dirty_ = true; }
    /// The mesh in local canvas units, rebuilt first if outdated. `pixelsPerUnit` is the
    /// canvas scale the graphic is drawn at (text rasterises its glyphs for it).
    const UiMesh& BuiltMesh(float pixelsPerUnit);
    /// Whether a point in local canvas units hits this graphic (default: inside the rectangle).
    virtual bool HitTest(Vector2 local) const;

    /// The object's UI rectangle (a plain transform is swapped for one).
    RectTransform& GetRectTransform() const { return RectTransform::Ensure(GetSceneObject()); }

    void Awake() override { GetRectTransform(); }

protected:
    /// Fills `mesh` (already cleared) in local canvas units; the base draws the rectangle.
    virtual void PopulateMesh(UiMesh& mesh);
    /// Extra reasons for a rebuild beyond a dirty flag and a changed rectangle.
    virtual bool MeshOutdated() const { return false; }
    /// Pixels per canvas unit of the build in progress.
    float BuildPixelsPerUnit() const { return builtPixelsPerUnit_; }

private:
    Color color_;
    Color transitionTint_;
    bool dirty_ = true;
    UiRect builtRect_;
    float builtPixelsPerUnit_ = 0;
    UiMesh mesh_;
};

}  // namespace engine
