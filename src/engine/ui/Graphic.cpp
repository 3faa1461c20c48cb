/*
 * Caches the mesh of a graphic and rebuilds it in BuiltMesh when its colour, rectangle, scale or a
 * subclass's own reason calls for it.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    dirty_ = true;
}

const UiMesh& Graphic::BuiltMesh(float pixelsPerUnit) {
    UiRect rect = GetRectTransform().Rect();
    if (dirty_ || rect != builtRect_ || pixelsPerUnit != builtPixelsPerUnit_ || MeshOutdated()) {
        builtRect_ = rect;
        builtPixelsPerUnit_ = pixelsPerUnit;
        // Cleared before PopulateMesh, so a SetVerticesDirty made during the build still leads to
        // another one.
        dirty_ = false;
        mesh_.Clear();
        PopulateMesh(mesh_);
    }
    return mesh_;
}

bool Graphic::HitTest(Vector2 local) const { return GetRectTransform().Rect().Contains(local); }

void Graphic::PopulateMesh(UiMesh& mesh) {
    UiRect r = GetRectTransform().Rect();
    mesh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, color_);
}

}  // namespace engine
