/*
 * Each helper creates a child object, gives it a rectangle through AddRect, adds its component and
 * returns a reference for further changes. Texts and plain images give up pointer hits, so on a
 * button the press goes to the button's own image. AddSettingsButton builds on AddButton and then
 * alters the result.
 */
#include "screens/UiElements.h"

#include "audio/ButtonSound.h"
#include "engine/scene/SceneObject.h"
#include "ui/PopupManager.h"

namespace Tarnwick::Spindrop {

// Anchor and pivot are the same point, so `position` is the distance between matching points of
// parent and child. With anchor {1, 0.5} and position {-40, 0}, the child's right edge lies 40
// inside the parent's right edge, whatever its width.
engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.ReplaceTransform<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    // Both anchors are at one point, so the size delta is the size itself. A caller that spreads
    // the anchors afterwards changes its meaning to a difference from the parent's size.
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
    text.raycastTarget = false;
    return text;
}

engine::Image& AddImage(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 size,
                        const engine::Color& color, float cornerRadius) {
    // Always centred in the parent; callers that want another place move the anchors or the
    // position of the returned image.
    auto& image = AddRect(scene, name, parent, {0.5f, 0.5f}, {0, 0}, size).GetSceneObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.raycastTarget = false;
    return image;
}

engine::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const engine::Color& color, const std::string& label,
                          float fontSize, const engine::Color& ink) {
    auto& rect = AddRect(scene, name, parent, anchor, position, size);
    auto& image = rect.GetSceneObject().AddComponent<engine::Image>();
    image.SetColor(color);
    // Half the height rounds the ends fully: a button 130 high gets a radius of 65.
    image.SetCornerRadius(size.y / 2);
    auto& button = rect.GetSceneObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Handle<engine::Graphic>(image);
    AddClickSound(button);
    // The label's rectangle is as large as the button, so the text is centred on the whole of it.
    // Without a label no text object is made.
    if (!label.empty())
        AddText(scene, "label", rect.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, size, fontSize, engine::TextAnchor::MiddleCenter, ink)
            .SetText(label);
    return button;
}

// Adds a new component on each call. AddButton calls it already, so it is needed only for buttons
// made in another way.
void AddClickSound(engine::Button& button) { button.GetSceneObject().AddComponent<ButtonSound>().soundId = kClickSoundId; }

engine::Button& AddSettingsButton(engine::Scene& scene, engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                                  const engine::Color& color, const engine::Color& ink) {
    constexpr float kSide = 120;
    engine::Button& button = AddButton(scene, "settings-button", parent, anchor, position, {kSide, kSide}, color, "", 0, ink);
    // Replaces the radius of 60 that AddButton sets, which would make this square a circle. The
    // image is sure to be there because AddButton adds it.
    button.GetComponent<engine::Image>()->SetCornerRadius(30);
    // Bars 12 high and 26 apart leave gaps of 14 and reach from -32 to 32, a sign of 64 by 64
    // centred in the 120 square.
    for (float y : {-26.0f, 0.0f, 26.0f}) {
        engine::Image& bar = AddImage(scene, "bar", button.GetSceneObject(), {64, 12}, ink, 6);
        bar.GetRectTransform().SetAnchoredPosition({0, y});
    }
    // The popup manager is looked up on each click, so the button can be built before it exists.
    button.OnClick().Add([] {
        if (PopupManager* popups = PopupManager::Instance()) popups->Show("settings");
    });
    return button;
}

}  // namespace Tarnwick::Spindrop
