#include "GameScene.h"

#include <cmath>
#include <memory>

#include "AppScreens.h"
#include "BackgroundSounds.h"
#include "Confetti.h"
#include "DailyScreens.h"
#include "FitInParent.h"
#include "ConsentPopup.h"
#include "HorizontalRow.h"
#include "LevelScreens.h"
#include "SaveFailureNotice.h"
#include "UiElements.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/DailyCompletePopup.h"
#include "game/GameManager.h"
#include "game/GameSounds.h"
#include "game/DoubleScoreOffer.h"
#include "game/LevelCompletePopup.h"
#include "game/LevelNotch.h"
#include "game/Sphere.h"
#include "notifications/FirebaseNotificationController.h"
#include "persistence/SaveManager.h"
#include "ui/ObjectSpawner.h"
#include "ui/PopupManager.h"
#include "ui/SettingsPopup.h"
#include "ui/UILine.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

// Makes a new material on every call, so a caller can go on to change its specular or shininess
// without touching another object's look.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, const Color& color) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->color = color;
    return m;
}

std::shared_ptr<const engine::AudioClip> LoadClip(const std::string& clip) {
    if (clip == "synth/ball-out") return MakeBallOutSound();
    if (clip == "synth/level-complete") return MakeLevelCompleteSound();
    if (clip == "synth/click") return MakeClickSound();
    if (clip == "synth/switch") return MakeSwitchSound();
    if (clip == "synth/locked") return MakeLockedSound();
    if (clip == "synth/music") return MakeMusicLoop();
    return engine::AudioClip::FromWavFile(engine::Resources::AssetsDirectory() + "/" + clip);
}

/// Every text of the game (titles and numbers all) in the display font; fontconfig gives its
/// nearest match where that font is not installed.
void UseDisplayFont(engine::Engine& engine, const std::string& pattern) {
    // Two failures end in the same warning: no path found for the pattern, and a path whose file
    // does not load. Neither stops the game. ComposeGameScene calls this before it creates any
    // text.
    std::string path = engine::Font::FindSystemFont(pattern);
    std::shared_ptr<engine::Font> font = path.empty() ? nullptr : engine::Font::LoadTrueType(path);
    if (font)
        engine.GetService<engine::Fonts>().SetDefault(std::move(font));
    else
        engine::Log::Warning("Game: no font for \"" + pattern + "\"; texts keep the default font");
}

void AddCameraAndLight(engine::Scene& scene, const GameConfig& config) {
    // Far off with a narrow view, and only a little above: the active maze reads like a plan
    // (walls as lines of one width, hardly a side of them showing, balls one size wherever they
    // are), so a player can tell which cell each ball is in; the slight tilt still shows the
    // mazes waiting below as rings of the stack. The view is as high at the maze as before, so
    // the maze (radius ~6) fills the width of a 9:16 screen around the screen centre.
    SceneObject& cameraObject = scene.CreateObject("main-camera");
    constexpr float kTilt = 8, kFieldOfView = 30, kHalfHeightAtMaze = 12.9f;
    const float distance = kHalfHeightAtMaze / std::tan(kFieldOfView * 0.5f * engine::kDegToRad);
    cameraObject.GetTransform().SetLocalPosition(
        {0, distance * std::sin(kTilt * engine::kDegToRad), -distance * std::cos(kTilt * engine::kDegToRad)});
    cameraObject.GetTransform().SetLocalEulerAngles({kTilt, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = 200;
    camera.backgroundColor = config.looks.backgroundColor;
    camera.backgroundShade = 0.55f;

    SceneObject& lightObject = scene.CreateObject("light");
    lightObject.GetTransform().SetLocalEulerAngles({35, 25, 0});
    auto& light = lightObject.AddComponent<engine::Light>();
    light.intensity = 0.75f;
    light.ambientColor = {0.5f, 0.51f, 0.56f};
    light.ambientFromAbove = 0.6f;
}

// Pointers into the scene that AddHud fills and ComposeGameScene passes on as handles; the struct
// owns none of the objects.
struct Hud {
    SceneObject* canvas = nullptr;
    Screen* page = nullptr;  ///< the game page the HUD is on
    engine::Text* level = nullptr;
    engine::Text* score = nullptr;
    engine::Text* ballsLeft = nullptr;
    SceneObject* notchRow = nullptr;
    engine::RectTransform* scoreTexts = nullptr;
};

// Over every page, near the top, below the level label.
void AddSaveFailureNotice(engine::Scene& scene, SceneObject& canvas) {
    auto& rect = AddRect(scene, "save-failure-notice", canvas, {0.5f, 1}, {0, -350}, {980, 100});
    engine::Image& strip = AddImage(scene, "save-failure-strip", rect.GetSceneObject(), {980, 100}, Color{0.12f, 0.12f, 0.14f, 0.88f}, 50);
    engine::Text& text = AddText(scene, "save-failure-text", rect.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {940, 90}, 44,
                                 engine::TextAnchor::MiddleCenter, Color{1, 1, 1, 0.95f});
    text.SetText(SaveFailureNotice::kText);
    strip.GetSceneObject().SetActive(false);
    text.GetSceneObject().SetActive(false);
    rect.GetSceneObject().AddComponent<SaveFailureNotice>();
}

Hud AddHud(engine::Scene& scene, const GameConfig& config) {
    SceneObject& canvasObject = scene.CreateObject("hud");
    // Every screen shape sees the whole portrait layout: wide screens scale it by their height.
    canvasObject.AddComponent<engine::Canvas>().scaleMode = engine::Canvas::ScaleMode::Expand;
    const Color& ink = config.looks.hudColor;
    Hud hud;
    hud.canvas = &canvasObject;
    // The HUD sits on the game page, which keeps it inside the safe area and clear of the banner.
    hud.page = &AddGameScreen(scene, config, canvasObject);
    SceneObject& page = hud.page->GetSceneObject();
    hud.level = &AddText(scene, "level-label", page, {0.5f, 1}, {0, -70}, {900, 120}, 88, engine::TextAnchor::MiddleCenter, ink);
    // Score and balls stand at the sides of the portrait column above the maze, not at the
    // screen's corners: in landscape and on tablets they stay grouped with the level and notches.
    hud.score = &AddText(scene, "score-label", page, {0.5f, 1}, {-480, -200}, {480, 80}, 52, engine::TextAnchor::MiddleLeft, ink);
    hud.score->GetRectTransform().SetPivot({0, 1});
    hud.ballsLeft =
        &AddText(scene, "balls-left-label", page, {0.5f, 1}, {480, -200}, {480, 80}, 52, engine::TextAnchor::MiddleRight, ink);
    hud.ballsLeft->GetRectTransform().SetPivot({1, 1});
    hud.notchRow = &AddRect(scene, "notch-row", page, {0.5f, 1}, {0, -290}, {600, 40}).GetSceneObject();
    hud.notchRow->AddComponent<HorizontalRow>().spacing = 24;
    AddSettingsButton(scene, page, {1, 1}, {-36, -36}, {0.32f, 0.35f, 0.44f, 0.7f}, ink);
    auto& scoreTexts = AddRect(scene, "score-texts", canvasObject, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scoreTexts.SetAnchors({0, 0}, {1, 1});  // the whole screen, so screen points map onto it directly
    hud.scoreTexts = &scoreTexts;
    return hud;
}

// The originals that the controller copies from. Each points at the template itself, not at the
// inactive holder above it.
struct Templates {
    SceneObject* ball = nullptr;
    SceneObject* cylinder = nullptr;
    SceneObject* scoreText = nullptr;
    SceneObject* notch = nullptr;
};

Templates AddTemplates(engine::Scene& scene, const GameConfig& config, const std::shared_ptr<engine::Material>& firstBall,
                       SceneObject& uiParent) {
    // Templates wait under inactive holders, as prefabs do in an editor: copies come out active.
    SceneObject& holder = scene.CreateObject("templates");
    holder.SetActive(false);
    Templates t;

    SceneObject& ball = scene.CreateObject("ball", &holder);
    float d = config.ballDiameter;
    ball.GetTransform().SetLocalScale({d, d, d});
    ball.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateSphere(0.5f, 20, 14);
    ball.AddComponent<engine::MeshRenderer>().SetMaterial(firstBall);
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetMass(0.05f);
    body.SetDrag(0.1f);
    ball.AddComponent<Sphere>();
    t.ball = &ball;

    // The cup under the stack that the balls of the last maze drop into: they stop at the
    // cup's origin, so its floor lies one ball radius below it and they sit on it.
    SceneObject& cylinder = scene.CreateObject("cylinder", &holder);
    SceneObject& cup = scene.CreateObject("cup", &cylinder);
    constexpr float kCupRadius = 2.6f, kCupHeight = 1.4f, kCupWall = 0.25f;
    cup.GetTransform().SetLocalPosition({0, 0.5f * kCupHeight - kCupWall - 0.5f * d, 0});
    cup.AddComponent<engine::MeshHolder>().mesh = engine::Mesh::CreateCup(kCupRadius, kCupHeight, kCupWall, 48);
    auto cupMaterial = MakeMaterial("cylinder", config.looks.cylinderColor);
    cupMaterial->specular = 0.25f;
    cup.AddComponent<engine::MeshRenderer>().SetMaterial(cupMaterial);
    t.cylinder = &cylinder;

    // UI templates live under the canvas (inactive holder) so their copies are UI from the start.
    SceneObject& uiHolder = AddRect(scene, "ui-templates", uiParent, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
    uiHolder.SetActive(false);
    // Bigger than the HUD's labels and tinted by the game with the colour of the ball that left.
    engine::Text& scoreText = AddText(scene, "score-text", uiHolder, {0.5f, 0.5f}, {0, 0}, {300, 100}, 76,
                                      engine::TextAnchor::MiddleCenter, config.looks.hudColor);
    t.scoreText = &scoreText.GetSceneObject();

    engine::Image& notch = AddImage(scene, "level-notch", uiHolder, {72, 22}, config.looks.hudColor.WithAlpha(0.25f), 11);
    engine::Image& active = AddImage(scene, "active", notch.GetSceneObject(), {72, 22}, config.looks.hudColor, 11);
    engine::Image& done = AddImage(scene, "completed", notch.GetSceneObject(), {72, 22}, config.looks.ballColors[0], 11);
    auto& marker = notch.GetSceneObject().AddComponent<LevelNotch>();
    marker.active = engine::Handle<SceneObject>(active.GetSceneObject());
    marker.completed = engine::Handle<SceneObject>(done.GetSceneObject());
    t.notch = &notch.GetSceneObject();
    return t;
}

/// Confetti in the ball colours falling over the backdrop while the popup is up (pooled pieces).
void AddConfettiSpawner(engine::Scene& scene, const GameConfig& config, SceneObject& popupObject) {
    // The piece to copy waits under its own inactive holder, apart from the "confetti" area that
    // holds the spawner.
    SceneObject& holder = AddRect(scene, "confetti-template", popupObject, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
    holder.SetActive(false);
    engine::Image& piece = AddImage(scene, "confetti", holder, {34, 18}, config.looks.hudColor, 4);
    auto& confetti = piece.GetSceneObject().AddComponent<Confetti>();
    // The pieces can take any ball colour or the HUD colour, which is added to this copy only; the
    // config's list stays as it is.
    confetti.colors = config.looks.ballColors;
    confetti.colors.push_back(config.looks.hudColor);

    auto& area = AddRect(scene, "confetti", popupObject, {0.5f, 0.5f}, {0, 0}, {0, 0});
    area.SetAnchors({0, 0}, {1, 1});
    SceneObject& spawnerObject = area.GetSceneObject();
    // Switched off while the spawner gets its prefab and rate. Switching it on again does not
    // start it yet, because the popup above it is still inactive at this point; it runs once the
    // popup is shown.
    spawnerObject.SetActive(false);
    auto& spawner = spawnerObject.AddComponent<ObjectSpawner>();
    spawner.spawnObjectPrefab = engine::Handle<SpawnObject>(confetti);
    spawner.spawnRate = 0.012f;
    spawnerObject.SetActive(true);
}

/// The mark of a button that plays an ad: a small round badge with a play triangle on it.
void AddPlayAdMark(engine::Scene& scene, SceneObject& button, Vector2 position, const Color& badge, const Color& ink) {
    engine::Image& circle = AddImage(scene, "play-ad-mark", button, {76, 76}, badge, 38);
    circle.GetRectTransform().SetAnchoredPosition(position);
    auto& triangleRect = AddRect(scene, "triangle", circle.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    UILine& triangle = triangleRect.GetSceneObject().AddComponent<UILine>();
    triangle.thickness = 5;
    triangle.lineRoundness = 4;
    triangle.raycastTarget = false;
    triangle.SetColor(ink);
    triangle.SetPoints({{-9, 15}, {15, 0}, {-9, -15}, {-9, 15}});
}

/// The level-complete panel: a dimmed backdrop that takes the pointer, a rounded card with
/// `title` over the level, score and extra-balls lines, and a NEXT button that ends in
/// Popup::Hide; with `offersDoubleScore`, the offer of a rewarded ad that adds the level's score again
/// above NEXT. The daily's panel is the same with its own lines (a PanelPopup of its own) and no
/// offer: its score is the same contest for every player.
template <class PanelPopup>
PanelPopup& AddLevelCompletePopup(engine::Scene& scene, const GameConfig& config, SceneObject& canvas, const std::string& name,
                                  const std::string& title, bool offersDoubleScore) {
    const Color& ink = config.looks.hudColor;
    const Color card{0.16f, 0.18f, 0.24f, 1};  // opaque: the maze must not show through the card
    const Color accent = config.looks.ballColors.front();

    auto& root = AddRect(scene, name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.SetAnchors({0, 0}, {1, 1});
    SceneObject& popupObject = root.GetSceneObject();
    popupObject.SetActive(false);
    auto& backdrop = popupObject.AddComponent<engine::Image>();
    backdrop.SetColor(kPopupBackdrop);  // raycast target: the maze gets no drag through it
    AddConfettiSpawner(scene, config, popupObject);

    // The card shrinks to fit a landscape or square screen; the zoom scales the panel inside.
    // Without the offer it has no row for it.
    const engine::Vector2 cardSize{820, offersDoubleScore ? 1000.0f : 840.0f};
    auto& fit = AddRect(scene, "fit", popupObject, {0.5f, 0.5f}, {0, 0}, cardSize);
    fit.GetSceneObject().AddComponent<FitInParent>();
    auto& panel = AddRect(scene, "panel", fit.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, cardSize);
    auto& panelImage = panel.GetSceneObject().AddComponent<engine::Image>();
    panelImage.SetColor(card);
    panelImage.SetCornerRadius(56);
    SceneObject& p = panel.GetSceneObject();
    AddText(scene, "title", p, {0.5f, 1}, {0, -90}, {760, 110}, 76, engine::TextAnchor::MiddleCenter, accent).SetText(title);
    engine::Text& level = AddText(scene, "level-line", p, {0.5f, 1}, {0, -250}, {760, 110}, 96, engine::TextAnchor::MiddleCenter, ink);
    engine::Text& score = AddText(scene, "score-line", p, {0.5f, 1}, {0, -380}, {760, 90}, 60, engine::TextAnchor::MiddleCenter, ink);
    engine::Text& extra = AddText(scene, "extra-balls-line", p, {0.5f, 1}, {0, -490}, {760, 90}, 56, engine::TextAnchor::MiddleCenter,
                                  config.looks.ballColors.size() > 2 ? config.looks.ballColors[2] : accent);

    auto& buttonRect = AddRect(scene, "next-button", p, {0.5f, 0}, {0, 90}, {440, 150});
    auto& buttonImage = buttonRect.GetSceneObject().AddComponent<engine::Image>();
    buttonImage.SetColor(accent);
    buttonImage.SetCornerRadius(75);
    auto& button = buttonRect.GetSceneObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Handle<engine::Graphic>(buttonImage);
    AddClickSound(button);
    AddText(scene, "label", buttonRect.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {440, 150}, 64, engine::TextAnchor::MiddleCenter, ink)
        .SetText("NEXT");

    auto& popup = popupObject.AddComponent<PanelPopup>();
    if (offersDoubleScore) {
        // The reward the player may choose: above NEXT, shown only while a rewarded ad is loaded.
        engine::Button& doubleScore = AddButton(scene, "double-score-button", p, {0.5f, 0}, {0, 270}, {600, 130}, {0.32f, 0.35f, 0.44f, 1},
                                                "", 0, ink);
        AddText(scene, "label", doubleScore.GetSceneObject(), {0.5f, 0.5f}, {40, 0}, {480, 130}, 52, engine::TextAnchor::MiddleCenter, ink)
            .SetText("DOUBLE SCORE");
        AddPlayAdMark(scene, doubleScore.GetSceneObject(), {-230, 0}, accent, ink);
        doubleScore.GetSceneObject().SetActive(false);
        engine::Text& doubled = AddText(scene, "doubled-line", p, {0.5f, 0}, {0, 270}, {760, 130}, 60, engine::TextAnchor::MiddleCenter, accent);
        doubled.GetSceneObject().SetActive(false);
        auto& offer = popupObject.AddComponent<DoubleScoreOffer>();
        offer.button = engine::Handle<engine::Button>(doubleScore);
        offer.doubledText = engine::Handle<engine::Text>(doubled);
        offer.scoreText = engine::Handle<engine::Text>(score);
        popup.doubleScoreOffer = engine::Handle<DoubleScoreOffer>(offer);
    }
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = 0.35f;
    popup.animContainer = engine::Handle<engine::RectTransform>(panel);
    popup.levelNumberText = engine::Handle<engine::Text>(level);
    popup.scoreText = engine::Handle<engine::Text>(score);
    popup.ballIncreaseText = engine::Handle<engine::Text>(extra);
    engine::Handle<PanelPopup> handle(popup);
    button.OnClick().Add([handle] {
        if (PanelPopup* shown = handle.Get()) shown->Hide(false);
    });
    return popup;
}

// Fixes what the consent panel's buttons share: an anchor in the middle of the panel's bottom edge
// and a text size of 46. A larger y in `position` therefore means higher up.
engine::Button& AddPanelButton(engine::Scene& scene, SceneObject& panel, const std::string& name, Vector2 position, Vector2 size,
                               const Color& color, const std::string& label, const Color& ink) {
    return AddButton(scene, name, panel, {0.5f, 0}, position, size, color, label, 46, ink);
}

/// The ads consent panel: what the choice is about, and one button for each answer.
ConsentPopup& AddConsentPopup(engine::Scene& scene, const GameConfig& config, SceneObject& canvas) {
    const Color& ink = config.looks.hudColor;
    auto& root = AddRect(scene, "consent-popup", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.SetAnchors({0, 0}, {1, 1});
    SceneObject& popupObject = root.GetSceneObject();
    popupObject.SetActive(false);
    popupObject.AddComponent<engine::Image>().SetColor(kPopupBackdrop);

    auto& panel = AddRect(scene, "panel", popupObject, {0.5f, 0.5f}, {0, 0}, {900, 980});
    auto& panelImage = panel.GetSceneObject().AddComponent<engine::Image>();
    panelImage.SetColor({0.16f, 0.18f, 0.24f, 1});
    panelImage.SetCornerRadius(56);
    SceneObject& p = panel.GetSceneObject();
    AddText(scene, "title", p, {0.5f, 1}, {0, -90}, {820, 110}, 64, engine::TextAnchor::MiddleCenter, config.looks.ballColors.front())
        .SetText("ADS AND YOUR DATA");
    engine::Text& body = AddText(scene, "text", p, {0.5f, 1}, {0, -235}, {780, 330}, 40, engine::TextAnchor::UpperCenter, ink);
    body.SetWrap(true);
    body.SetText("Spindrop is free because of ads. May our ad partners use data about this device to show you ads that suit "
                 "you? You can also have ads that are not personalised.");
    auto& personalized = AddPanelButton(scene, p, "personalised-button", {0, 240}, {720, 130}, config.looks.ballColors.front(),
                                        "PERSONALISED ADS", ink);
    auto& nonPersonalized = AddPanelButton(scene, p, "non-personalised-button", {0, 80}, {720, 130}, {0.32f, 0.35f, 0.44f, 1},
                                           "NON-PERSONALISED ADS", ink);

    auto& popup = popupObject.AddComponent<ConsentPopup>();
    popup.canAndroidBackClosePopup = false;  // an answer is needed before ads can start
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = 0.3f;
    popup.animContainer = engine::Handle<engine::RectTransform>(panel);
    popup.personalizedButton = engine::Handle<engine::Button>(personalized);
    popup.nonPersonalizedButton = engine::Handle<engine::Button>(nonPersonalized);
    return popup;
}

void AddPopupManager(engine::Scene& scene, LevelCompletePopup& levelComplete, DailyCompletePopup& dailyComplete, ConsentPopup& consent,
                     Tessary::SettingsPopup& settings) {
    SceneObject& o = scene.CreateObject("popup-manager");
    o.SetActive(false);  // the registry is in place before the manager wakes
    o.AddComponent<PopupManager>().popupInfos = {{"level_complete", engine::Handle<Popup>(levelComplete)},
                                                  {DailyCompletePopup::Id, engine::Handle<Popup>(dailyComplete)},
                                                  {ConsentPopup::Id, engine::Handle<Popup>(consent)},
                                                  {"settings", engine::Handle<Popup>(settings)}};
    o.SetActive(true);
}

void AddSoundManager(engine::Scene& scene, const GameConfig& config) {
    SceneObject& o = scene.CreateObject("sound-manager");
    o.SetActive(false);  // the catalogue is in place before the manager wakes
    auto& sounds = o.AddComponent<SoundManager>();
    // The music is long to make: it comes after the first frame (BackgroundSounds.h).
    auto& later = scene.CreateObject("background-sounds").AddComponent<BackgroundSounds>();
    for (const SoundEntry& entry : config.sounds) {
        SoundInfo info{entry.id, nullptr, entry.type, entry.loop, entry.volume};
        if (entry.type == SoundType::Music) {
            later.Add(info, [clip = entry.clip] { return LoadClip(clip); });
            continue;
        }
        info.audioClip = LoadClip(entry.clip);
        if (!info.audioClip) continue;  // LoadClip said why
        sounds.soundInfos.push_back(info);
    }
    o.SetActive(true);
}

}  // namespace

GameManager& ComposeGameScene(engine::Engine& engine, const GameConfig& config) {
    engine::Scene& scene = engine.GetScene();
    UseDisplayFont(engine, config.looks.displayFont);
    AddCameraAndLight(scene, config);
    Hud hud = AddHud(scene, config);
    Screen& home = AddHomeScreen(scene, config, *hud.canvas);

    std::vector<std::shared_ptr<engine::Material>> ballMaterials;
    for (size_t i = 0; i < config.looks.ballColors.size(); ++i) {
        ballMaterials.push_back(MakeMaterial("ball-" + std::to_string(i), config.looks.ballColors[i]));
        ballMaterials.back()->specular = 0.7f;  // a glossy spot shows that they are round
        ballMaterials.back()->shininess = 40;
    }
    Templates templates = AddTemplates(scene, config, ballMaterials.front(), *hud.canvas);

    scene.CreateObject("save-manager").AddComponent<SaveManager>();
    AddSoundManager(scene, config);
    auto& levelComplete = AddLevelCompletePopup<LevelCompletePopup>(scene, config, *hud.canvas, "level-complete-popup", "LEVEL COMPLETE", true);
    auto& dailyComplete = AddLevelCompletePopup<DailyCompletePopup>(scene, config, *hud.canvas, "daily-complete-popup", "DAILY MAZE", false);
    ConsentPopup& consent = AddConsentPopup(scene, config, *hud.canvas);
    Tessary::SettingsPopup& settings = AddSettingsPopup(scene, config, *hud.canvas);
    AddPopupManager(scene, levelComplete, dailyComplete, consent, settings);
    scene.CreateObject("notification-controller").AddComponent<FirebaseNotificationController>();

    SceneObject& o = scene.CreateObject("game-manager");
    o.SetActive(false);  // designer values first, as the editor sets them before creation
    auto& game = o.AddComponent<GameManager>();
    static_cast<GameManagerSettings&>(game) = config.settings;
    for (const auto& files : config.levelInfos) game.levelInfos.push_back({files, 0, {}});
    game.ballPrefab = engine::Handle<SceneObject>(templates.ball);
    game.cylinderPrefab = engine::Handle<SceneObject>(templates.cylinder);
    game.wallMaterial = MakeMaterial("wall", config.looks.wallColor);
    game.exitMaterial = MakeMaterial("exit", config.looks.exitColor);
    game.ballMaterials = ballMaterials;
    game.levelNumberText = engine::Handle<engine::Text>(hud.level);
    game.scoreText = engine::Handle<engine::Text>(hud.score);
    game.ballsLeftText = engine::Handle<engine::Text>(hud.ballsLeft);
    game.ballScoreTextPrefab = engine::Handle<SceneObject>(templates.scoreText);
    game.ballScoreTextContainer = engine::Handle<engine::RectTransform>(hud.scoreTexts);
    game.levelNotchPrefab = engine::Handle<SceneObject>(templates.notch);
    game.levelNotchContainer = engine::Handle<SceneObject>(hud.notchRow);
    o.SetActive(true);
    levelComplete.GetSceneObject().GetComponent<DoubleScoreOffer>()->game = engine::Handle<GameManager>(game);
    AddFirstRunHint(scene, config, *hud.page, game);
    AddScreenManager(scene, home, *hud.page, game);
    AddLevelScreens(scene, config, *hud.canvas, home, game);
    SetHomeMaze(home, game);
    AddDailyMaze(scene, config, home, game);
    AddSaveFailureNotice(scene, *hud.canvas);
    levelComplete.GetSceneObject().SetAsLastSibling();  // popups above every page
    dailyComplete.GetSceneObject().SetAsLastSibling();
    settings.GetSceneObject().SetAsLastSibling();
    consent.GetSceneObject().SetAsLastSibling();  // over the settings that reopen it
    return game;
}

// Tells the popup by the path and not by its type: the consent popup, for one, has no "fit"
// object, so it does not match while it is open.
bool LevelCompleteButton(engine::Vector2& pixels) { return PopupButton("fit/panel/next-button", pixels); }

// Walks the active popups in the manager's order and takes the first one with a rectangle at
// `path`. `pixels` is written on success only and keeps its old value when the result is false.
bool PopupButton(std::string_view path, engine::Vector2& pixels) {
    if (!PopupManager::Exists()) return false;
    for (const auto& popup : PopupManager::Instance()->ActivePopups()) {
        // An entry may have lost its popup, and one that is no longer showing is passed over, so
        // that a tap is not aimed at a button on its way out.
        if (!popup || !popup->IsShowing()) continue;
        engine::SceneObject* button = popup->GetSceneObject().Find(path);
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // The centre is taken from the rectangle in its own space, so the result does not depend
        // on where the pivot is.
        pixels = rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr);
        return true;
    }
    return false;
}

}  // namespace Tarnwick::Spindrop
