/*
 * Builds UI objects under a given parent in one call each. AddText and AddImage both go through
 * AddRect for the placed object, then add their component and set its looks.
 */
#include "UiElements.h"

#include "engine/scene/SceneObject.h"

namespace Tarnwick::Spindrop {

// Both anchors are one point, so the rect does not stretch with its parent and size is its full
// size. The pivot is that point too: anchor x 1 with position x -10 leaves the right edge 10 units
// inside the parent's.
engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.ReplaceTransform<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, float fontSize, engine::TextAnchor alignment,
                      const engine::Color& color) {
    auto& text = AddRect(scene, name, parent, anchor, position, size).GetSceneObject().AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    text.SetColor(color);
    // Keeps the label from catching pointer hits meant for what lies behind it.
    text.raycastTarget = false;
    return text;
}

engine::Image& AddImage(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 size,
                        const engine::Color& color, float cornerRadius) {
    auto& image = AddRect(scene, name, parent, {0.5f, 0.5f}, {0, 0}, size).GetSceneObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.raycastTarget = false;
    return image;
}

}  // namespace Tarnwick::Spindrop
