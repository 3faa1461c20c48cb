#include "demos/UiDemo.h"

#include "demos/ClickCounter.h"
#include "screens/UiElements.h"
#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/Logger.h"
#include "core/Utilities.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "game/GameSounds.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kBackground{0.09f, 0.10f, 0.14f};
const Color kPanel{0.16f, 0.20f, 0.30f};
const Color kInk{0.95f, 0.96f, 0.98f};
const Color kAccent{0.95f, 0.55f, 0.15f};
const Color kDark{0.10f, 0.10f, 0.12f};

/// An 8 x 8 checkerboard of two colours, drawn with point filtering so its squares stay sharp.
std::shared_ptr<engine::Texture> MakeCheckerboard(const Color& light, const Color& dark) {
    std::shared_ptr<engine::Texture> texture = Utilities::CreateTexture(8, 8, light);
    if (!texture) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 2) texture->SetPixel(x, y, dark);
    texture->Apply();
    return texture;
}

void AddPanel(engine::Scene& scene, SceneObject& canvas) {
    engine::Image& panel = AddImage(scene, "panel", canvas, {900, 1080}, kPanel, 60);
    panel.GetRectTransform().SetAnchoredPosition({0, 240});
    SceneObject& p = panel.GetSceneObject();
    AddText(scene, "title", p, {0.5f, 1}, {0, -60}, {820, 110}, 84, engine::TextAnchor::MiddleCenter, kInk).SetText("UI demo");
    AddText(scene, "subtitle", p, {0.5f, 1}, {0, -170}, {820, 80}, 48, engine::TextAnchor::MiddleCenter, kInk)
        .SetText("a text, an <color=#FFD040FF>image</color> and a button");

    engine::Image& picture = AddImage(scene, "picture", p, {360, 360}, {1, 1, 1}, 0);
    picture.GetRectTransform().SetAnchoredPosition({0, 20});
    picture.texture = MakeCheckerboard({0.98f, 0.82f, 0.25f}, {0.20f, 0.55f, 0.85f});

    SceneObject& button = AddRect(scene, "button", p, {0.5f, 0}, {0, 110}, {580, 170}).GetSceneObject();
    button.SetActive(false);  // wired up before its components wake, as an editor would
    auto& look = button.AddComponent<engine::Image>();
    look.SetColor(kAccent);
    look.SetCornerRadius(85);
    button.AddComponent<engine::Button>().targetGraphic = engine::Handle<engine::Graphic>(look);
    button.AddComponent<ButtonSound>().soundId = "click";
    engine::Text& label = AddText(scene, "label", button, {0.5f, 0.5f}, {0, 0}, {580, 170}, 68, engine::TextAnchor::MiddleCenter, kDark);
    button.AddComponent<ClickCounter>().label = engine::Handle<engine::Text>(label);
    button.SetActive(true);
}

/// The on-screen log below the panel: the newest lines at the bottom, older ones clipped away
/// above the viewport.
void AddLog(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& viewport = AddRect(scene, "log", canvas, {0.5f, 0}, {0, 60}, {960, 460}).GetSceneObject();
    viewport.AddComponent<engine::RectMask>();
    viewport.SetActive(false);
    engine::Text& text = AddText(scene, "log-text", viewport, {0.5f, 0.5f}, {0, 0}, {960, 460}, 40,
                                 engine::TextAnchor::LowerLeft, {0.70f, 0.74f, 0.80f});
    text.SetText("log:");
    auto& logger = viewport.AddComponent<Logger>();
    logger.logText = engine::Handle<engine::Text>(text);
    logger.enableTextColor = true;
    logger.warningColor = {1, 0.82f, 0.25f};
    logger.errorColor = {1, 0.40f, 0.35f};
    viewport.SetActive(true);
}

/// Only the click sound: the demo keeps no save file, so the switches start on.
void AddSounds(engine::Scene& scene) {
    SceneObject& o = scene.CreateObject("sound-manager");
    o.SetActive(false);  // the catalogue is in place before the manager wakes
    o.AddComponent<SoundManager>().soundInfos = {{"click", MakeClickSound(), SoundType::SoundEffect, false, 0.8f}};
    o.SetActive(true);
}

}  // namespace

void ComposeUiDemo(engine::Engine& engine, RunContext&) {
    engine::Scene& scene = engine.GetScene();
    SceneObject& canvas = scene.CreateObject("ui-demo");
    canvas.AddComponent<engine::Canvas>();
    engine::Image& background = AddImage(scene, "background", canvas, {0, 0}, kBackground, 0);
    background.GetRectTransform().SetAnchors({0, 0}, {1, 1});  // the whole screen
    AddSounds(scene);
    AddLog(scene, canvas);  // before the button, so its first click is on the log
    AddPanel(scene, canvas);
}

}  // namespace Tarnwick::Spindrop
