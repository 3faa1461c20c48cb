/*
 * Builds two full-size pages on the HUD canvas, the level progress object and the screen manager
 * that holds both pages. One call does it all and runs in dependency order: the home page, the
 * list page with its scroll view, the progress, the row template, then the manager. The parts are
 * joined by handles, and the two navigation buttons reach the manager through its singleton.
 * Components are filled in while their object is inactive, and the object is activated once its
 * fields are set.
 */
#include "LevelScreens.h"

#include "UiElements.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameManager.h"
#include "game/LevelListScreen.h"
#include "game/LevelProgress.h"
#include "ui/ScreenManager.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kPage{0.09f, 0.10f, 0.14f, 1};
const Color kRowColor{0.16f, 0.18f, 0.24f};
const Color kDark{0.10f, 0.10f, 0.12f};
// A collapsed row is kHeaderHeight tall and an open one adds kDetailsHeight: 180 + 600 = 780.
constexpr float kRowWidth = 1000, kHeaderHeight = 180, kDetailsHeight = 600;

/// A rounded button with a centred label.
engine::Button& AddButton(engine::Scene& scene, const std::string& name, SceneObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& label, const Color& color,
                          const Color& ink) {
    SceneObject& o = AddRect(scene, name, parent, anchor, position, size).GetSceneObject();
    auto& look = o.AddComponent<engine::Image>();
    look.SetColor(color);
    // Half the height rounds the ends into semicircles: a button 130 tall gets a radius of 65, and
    // its label a size of 58.5.
    look.SetCornerRadius(size.y / 2);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = engine::Handle<engine::Graphic>(look);
    AddText(scene, "label", o, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.45f, engine::TextAnchor::MiddleCenter, ink).SetText(label);
    return button;
}

// Zero size with the anchors stretched to the parent's corners makes the page follow the parent's
// size, whatever the screen.
engine::RectTransform& AddPage(engine::Scene& scene, const std::string& name, SceneObject& parent) {
    auto& page = AddRect(scene, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.SetAnchors({0, 0}, {1, 1});
    return page;
}

// Used for both showing and hiding the list, so the two directions keep the same 0.3 second
// timing.
Screen::TransitionInfo Swipe() {
    Screen::TransitionInfo swipe;
    swipe.animate = true;
    swipe.animationType = Screen::TransitionInfo::Type::Swipe;
    swipe.animationDuration = 0.3f;
    swipe.animationStyle = UIAnimation::Style::EaseOut;
    return swipe;
}

/// The row template: a header with the number, the shapes and the state, and below it the
/// details shown while expanded (the first maze's picture and PLAY).
LevelRow& AddRowTemplate(engine::Scene& scene, const GameConfig& config, SceneObject& parent) {
    SceneObject& holder = AddRect(scene, "templates", parent, {0.5f, 0.5f}, {0, 0}, {0, 0}).GetSceneObject();
    // The inactive holder keeps the template off the screen while the row's own active flag stays
    // set.
    holder.SetActive(false);
    auto& rowRect = AddRect(scene, "level-row", holder, {0.5f, 0.5f}, {0, 0}, {kRowWidth, kHeaderHeight});
    SceneObject& row = rowRect.GetSceneObject();
    row.AddComponent<engine::RectMask>();  // the details stay inside the row while it grows
    const Color& ink = config.looks.hudColor;
    // Needs at least one ball colour in the config: front() of an empty list is undefined.
    const Color& accent = config.looks.ballColors.front();

    // The header is 180 - 16 = 164 tall and starts 8 down, which leaves 8 free above and below it
    // within the row's 180.
    auto& header = AddRect(scene, "header", row, {0.5f, 1}, {0, -8}, {kRowWidth, kHeaderHeight - 16});
    auto& headerLook = header.GetSceneObject().AddComponent<engine::Image>();
    headerLook.SetColor(kRowColor);
    headerLook.SetCornerRadius(36);
    auto& headerButton = header.GetSceneObject().AddComponent<engine::Button>();
    headerButton.targetGraphic = engine::Handle<engine::Graphic>(headerLook);
    SceneObject& h = header.GetSceneObject();
    engine::Text& number = AddText(scene, "number", h, {0, 0.5f}, {110, 0}, {180, 140}, 84, engine::TextAnchor::MiddleCenter, ink);
    engine::Text& shapes = AddText(scene, "shapes", h, {0, 0.5f}, {420, 0}, {420, 120}, 60, engine::TextAnchor::MiddleLeft, accent);
    engine::Text& status = AddText(scene, "status", h, {1, 0.5f}, {-40, 0}, {320, 100}, 44, engine::TextAnchor::MiddleRight, ink);
    shapes.GetRectTransform().SetPivot({0.5f, 0.5f});

    // The details start where the collapsed row ends, 180 below its top, so the row's mask hides
    // them until the row grows.
    SceneObject& details = AddRect(scene, "details", row, {0.5f, 1}, {0, -kHeaderHeight}, {kRowWidth, kDetailsHeight}).GetSceneObject();
    engine::Image& picture = AddImage(scene, "first-maze", details, {520, 520}, {1, 1, 1}, 24);
    picture.GetRectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    picture.GetRectTransform().SetAnchoredPosition({300, 0});
    engine::Button& play = AddButton(scene, "play-button", details, {1, 0.5f}, {-220, 0}, {340, 150}, "PLAY", accent, kDark);

    auto& levelRow = row.AddComponent<LevelRow>();
    levelRow.numberText = engine::Handle<engine::Text>(number);
    levelRow.shapesText = engine::Handle<engine::Text>(shapes);
    levelRow.statusText = engine::Handle<engine::Text>(status);
    levelRow.headerButton = engine::Handle<engine::Button>(headerButton);
    levelRow.playButton = engine::Handle<engine::Button>(play);
    levelRow.picture = engine::Handle<engine::Image>(picture);
    levelRow.details = engine::Handle<SceneObject>(details);
    // Must match the height of the details object: a smaller value would leave its lower part
    // clipped by the mask.
    levelRow.extraHeight = kDetailsHeight;
    return levelRow;
}

}  // namespace

void AddLevelScreens(engine::Scene& scene, const GameConfig& config, SceneObject& hud, GameManager& game) {
    const Color& ink = config.looks.hudColor;

    // Home: the game itself, with the way to the level list.
    SceneObject& home = AddPage(scene, "home-screen", hud).GetSceneObject();
    home.SetActive(false);  // settings first, as an editor sets them
    engine::Button& levels = AddButton(scene, "levels-button", home, {0.5f, 0}, {0, 110}, {380, 130}, "LEVELS", kRowColor, ink);
    auto& homeScreen = home.AddComponent<Screen>();
    homeScreen.id = "main";
    home.SetActive(true);

    SceneObject& page = AddPage(scene, "levels-screen", hud).GetSceneObject();
    page.SetActive(false);
    page.AddComponent<engine::Image>().SetColor(kPage);  // opaque, and takes the pointer: no drag reaches the maze
    AddText(scene, "title", page, {0.5f, 1}, {0, -110}, {700, 120}, 84, engine::TextAnchor::MiddleCenter, ink).SetText("LEVELS");
    engine::Button& back = AddButton(scene, "back-button", page, {0, 1}, {150, -110}, {220, 110}, "BACK", kRowColor, ink);

    auto& view = AddRect(scene, "level-list", page, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view.SetAnchors({0, 0}, {1, 1});
    view.SetOffsetMin({40, 40});
    // The top 220 units stay free for the title and the BACK button; the other three sides keep a
    // margin of 40.
    view.SetOffsetMax({-40, -220});
    view.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the drags between rows
    view.GetSceneObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
    auto& content = AddRect(scene, "level-list-container", view.GetSceneObject(), {0.5f, 1}, {0, 0}, {0, 0});
    // Anchored along the view's top edge with its pivot there, the content takes the view's width
    // and grows downwards as the layout group fits its height to the rows.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>().fitHeightToChildren = true;
    scroll.content = engine::Handle<engine::RectTransform>(content);

    SceneObject& progressObject = scene.CreateObject("level-progress");
    progressObject.SetActive(false);
    auto& progress = progressObject.AddComponent<LevelProgress>();
    progress.game = engine::Handle<GameManager>(game);
    // Activated before the list page, so the progress is already running when the list that refers
    // to it starts.
    progressObject.SetActive(true);

    auto& list = page.AddComponent<LevelListScreen>();
    // The LEVELS button passes this same string to Show, so change both together.
    list.id = "levels";
    list.showTransition = Swipe();
    list.hideTransition = Swipe();
    list.game = engine::Handle<GameManager>(game);
    list.progress = engine::Handle<LevelProgress>(progress);
    list.rowTemplate = engine::Handle<LevelRow>(AddRowTemplate(scene, config, page));
    list.listContainer = engine::Handle<engine::RectTransform>(content);
    list.listScrollRect = engine::Handle<engine::ScrollRect>(scroll);
    list.previewBalls = {config.ballDiameter, config.settings.startingBalls, config.settings.maxNumBalls};
    page.SetActive(true);

    // Made last because its list needs handles to both screens, and kept inactive until that list
    // is filled.
    SceneObject& managerObject = scene.CreateObject("screen-manager");
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<ScreenManager>();
    manager.screens = {engine::Handle<Screen>(homeScreen), engine::Handle<Screen>(list)};
    managerObject.SetActive(true);

    // The handler captures nothing and looks the manager up at each click, so it holds no
    // reference that could outlive the manager; with no manager, the click does nothing.
    levels.OnClick().Add([] {
        if (ScreenManager::Exists()) ScreenManager::Instance()->Show("levels");
    });
    back.OnClick().Add([] {
        if (ScreenManager::Exists()) ScreenManager::Instance()->Back();
    });
}

}  // namespace Tarnwick::Spindrop
