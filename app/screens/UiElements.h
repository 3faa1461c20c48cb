#pragma once
// Building blocks for composing UI in code, as an editor would place it: a rectangle anchored
// in its parent, and texts and images on such rectangles.

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tarnwick::Spindrop {

/// A UI rectangle under `parent`, anchored at `anchor` (0..1 of the parent) with its pivot
/// there, placed at `position` and `size` (canvas units).
engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name, engine::SceneObject& parent,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);

/// A text on a new rectangle (see AddRect) that takes no pointer hits, so a label never takes
/// the pointer from what lies below it. `fontSize` in canvas units.
engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, float fontSize, engine::TextAnchor alignment,
                      const engine::Color& color);

/// A centred image of `size` (canvas units) with rounded corners of `cornerRadius` that takes
/// no pointer hits.
engine::Image& AddImage(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 size,
                        const engine::Color& color, float cornerRadius);

/// The backdrop of every popup: opaque, so nothing of the page beneath shows round the panel.
inline constexpr engine::Color kPopupBackdrop{0.05f, 0.06f, 0.09f, 1};

/// The sound every button of the game plays when clicked.
inline constexpr const char* kClickSoundId = "click";

/// Makes `button` play the click sound on each click.
void AddClickSound(engine::Button& button);

/// A button on a new rectangle (see AddRect): a rounded image of `color` (fully rounded ends)
/// that shows the pressed look and clicks, with `label` centred on it in `fontSize` canvas units.
engine::Button& AddButton(engine::Scene& scene, const std::string& name, engine::SceneObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const engine::Color& color, const std::string& label,
                          float fontSize, const engine::Color& ink);

/// A settings button: a rounded square with three bars on it (the menu sign) that opens the
/// popup "settings".
engine::Button& AddSettingsButton(engine::Scene& scene, engine::SceneObject& parent, engine::Vector2 anchor, engine::Vector2 position,
                                  const engine::Color& color, const engine::Color& ink);

}  // namespace Tarnwick::Spindrop
