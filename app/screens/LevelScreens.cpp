/*
 * Builds the level list page in code and wires it up: a LEVELS button on the home page, the page
 * with its title, BACK button and scrolling list, the progress object, and one hidden row
 * template. The page and the progress object are kept inactive while their components get their
 * handles, and are switched on only once these are set. The finished list screen is then
 * registered with the screen manager, which the two buttons look up by themselves on each click to
 * go to the page and back.
 */
#include "screens/LevelScreens.h"

#include "screens/AppScreens.h"
#include "screens/UiElements.h"
#include "audio/ButtonSound.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameManager.h"
#include "game/LevelListScreen.h"
#include "game/LevelProgress.h"
#include "ui/ScreenManager.h"
#include "ui/UIMonoBehaviour.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;

const Color kPage{0.09f, 0.10f, 0.14f, 1};
const Color kRowColor{0.16f, 0.18f, 0.24f};
const Color kDetailsColor{0.12f, 0.13f, 0.18f};
// A closed row is kHeaderHeight tall; kDetailsHeight is what the row is told it gains when open,
// so 180 + 600 = 780.
constexpr float kRowWidth = 1000, kHeaderHeight = 180, kDetailsHeight = 600;
constexpr const char* kLevelsScreenId = "levels";
constexpr int kMaxShapeIcons = 6;  // the longest level has five mazes

// A rectangle that fills its parent. AddRect gives it a size delta of zero, and once the anchors
// are stretched to the parent's corners that means no difference from the parent's size.
engine::RectTransform& AddPage(engine::Scene& scene, const std::string& name, SceneObject& parent) {
    auto& page = AddRect(scene, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.SetAnchors({0, 0}, {1, 1});
    return page;
}

// Used for both showing and hiding the list page, so the two directions match in style and length.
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
    // Hiding the holder rather than the row keeps the template off the screen while the row's own
    // active flag stays set.
    holder.SetActive(false);
    auto& rowRect = AddRect(scene, "level-row", holder, {0.5f, 0.5f}, {0, 0}, {kRowWidth, kHeaderHeight});
    SceneObject& row = rowRect.GetSceneObject();
    row.AddComponent<engine::RectMask>();  // the details stay inside the row while it grows
    const Color& ink = config.looks.hudColor;
    // Needs at least one ball colour in the config; the first one colours the shape icons and the
    // PLAY button.
    const Color& accent = config.looks.ballColors.front();

    // The header is 164 high and starts 8 below the row's top, so it covers 8 to 172 of the closed
    // row's 180 and leaves a gap of 8 on both sides.
    auto& header = AddRect(scene, "header", row, {0.5f, 1}, {0, -8}, {kRowWidth, kHeaderHeight - 16});
    auto& headerLook = header.GetSceneObject().AddComponent<engine::Image>();
    headerLook.SetColor(kRowColor);
    headerLook.SetCornerRadius(36);
    auto& headerButton = header.GetSceneObject().AddComponent<engine::Button>();
    headerButton.targetGraphic = engine::Handle<engine::Graphic>(headerLook);
    // The sound is added by hand instead of through AddClickSound, because the row needs a handle
    // to the component below.
    auto& headerSound = header.GetSceneObject().AddComponent<ButtonSound>();
    headerSound.soundId = kClickSoundId;
    auto& headerShake = header.GetSceneObject().AddComponent<UIAnimationBehaviour>();
    SceneObject& h = header.GetSceneObject();
    engine::Text& number = AddText(scene, "number", h, {0, 0.5f}, {110, 0}, {180, 140}, 84, engine::TextAnchor::MiddleCenter, ink);
    engine::Text& status = AddText(scene, "status", h, {1, 0.5f}, {-40, 0}, {320, 100}, 44, engine::TextAnchor::MiddleRight, ink);
    std::vector<engine::Handle<engine::Image>> icons;
    for (int i = 0; i < kMaxShapeIcons; ++i) {
        engine::Image& icon = AddImage(scene, "shape-" + std::to_string(i + 1), h, {52, 52}, accent, 0);
        // AddImage anchors at the parent's centre; moving the anchors to the left edge makes the x
        // positions count from there. The pivot stays in the icon's middle.
        icon.GetRectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
        // Centres are 72 apart and the icons 52 wide, which leaves 20 between them: 290, 362, 434
        // and so on, up to 650 for the sixth.
        icon.GetRectTransform().SetAnchoredPosition({290 + 72.0f * static_cast<float>(i), 0});
        icons.emplace_back(icon);
    }

    // Starts at 172, just where the header ends, and is 584 high, so it ends at 756 and leaves 24
    // free at the bottom of an open row of 780.
    SceneObject& details = AddRect(scene, "details", row, {0.5f, 1}, {0, -kHeaderHeight + 8}, {kRowWidth - 40, kDetailsHeight - 16}).GetSceneObject();
    auto& detailsLook = details.AddComponent<engine::Image>();
    detailsLook.SetColor(kDetailsColor);
    detailsLook.SetCornerRadius(36);
    engine::Image& picture = AddImage(scene, "first-maze", details, {520, 520}, {1, 1, 1}, 24);
    picture.GetRectTransform().SetAnchors({0, 0.5f}, {0, 0.5f});
    // With its pivot in the middle, the 520 wide picture spans 40 to 560 of the 960 wide details.
    // The PLAY button, 340 wide and 40 from the right edge, spans 580 to 920, so the two stay 20
    // apart.
    picture.GetRectTransform().SetAnchoredPosition({300, 0});
    engine::Button& play = AddButton(scene, "play-button", details, {1, 0.5f}, {-40, 0}, {340, 150}, accent, "PLAY", 68, ink);

    // The row's component is added last, when every part it refers to exists. All its handles
    // point inside the row except none to the page or the game, so the template stands on its own.
    auto& levelRow = row.AddComponent<LevelRow>();
    levelRow.numberText = engine::Handle<engine::Text>(number);
    levelRow.shapeIcons = icons;
    levelRow.statusText = engine::Handle<engine::Text>(status);
    levelRow.headerButton = engine::Handle<engine::Button>(headerButton);
    levelRow.headerSound = engine::Handle<ButtonSound>(headerSound);
    levelRow.headerShake = engine::Handle<UIMonoBehaviour>(headerShake);
    levelRow.openSoundId = kClickSoundId;
    levelRow.playButton = engine::Handle<engine::Button>(play);
    levelRow.picture = engine::Handle<engine::Image>(picture);
    levelRow.details = engine::Handle<SceneObject>(details);
    levelRow.extraHeight = kDetailsHeight;
    return levelRow;
}

}  // namespace

// The order matters here: the page must exist before its list component, and the list needs the
// container, the scroll rectangle, the progress and the row template before the page is activated.
void AddLevelScreens(engine::Scene& scene, const GameConfig& config, SceneObject& canvas, Screen& home, GameManager& game) {
    const Color& ink = config.looks.hudColor;
    engine::Button& levels =
        AddButton(scene, "levels-button", home.GetSceneObject(), {0.5f, 0.36f}, {0, -190}, {420, 130}, kRowColor, "LEVELS", 60, ink);

    SceneObject& page = AddPage(scene, "levels-screen", canvas).GetSceneObject();
    // Stays off until the list component below has all its fields.
    page.SetActive(false);
    page.AddComponent<engine::Image>().SetColor(kPage);  // opaque, and takes the pointer: no drag reaches the maze
    AddText(scene, "title", page, {0.5f, 1}, {0, -120}, {600, 120}, 84, engine::TextAnchor::MiddleCenter, ink).SetText("LEVELS");
    // On the title's line: both centred 180 units below the top.
    engine::Button& back = AddButton(scene, "back-button", page, {0, 1}, {40, -125}, {210, 110}, kRowColor, "BACK", 46, ink);

    auto& view = AddRect(scene, "level-list", page, {0.5f, 0.5f}, {0, 0}, {0, 0});
    view.SetAnchors({0, 0}, {1, 1});
    view.SetOffsetMin({40, 40});
    // The title reaches from 120 to 240 below the top, so the list begins right under it; the
    // other three sides keep 40 free.
    view.SetOffsetMax({-40, -240});
    view.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});  // takes the drags between rows
    view.GetSceneObject().AddComponent<engine::RectMask>();
    auto& scroll = view.GetSceneObject().AddComponent<engine::ScrollRect>();
    auto& content = AddRect(scene, "level-list-container", view.GetSceneObject(), {0.5f, 1}, {0, 0}, {0, 0});
    // Stretched across the view's width and pinned to its top edge. With the pivot at the top too,
    // a growing height extends the content downwards and the first row keeps its place.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // The height comes from the rows, so adding a row or opening one lengthens what can be
    // scrolled without setting a size here.
    content.GetSceneObject().AddComponent<engine::VerticalLayoutGroup>().fitHeightToChildren = true;
    scroll.content = engine::Handle<engine::RectTransform>(content);

    SceneObject& progressObject = scene.CreateObject("level-progress");
    progressObject.SetActive(false);
    auto& progress = progressObject.AddComponent<LevelProgress>();
    progress.game = engine::Handle<GameManager>(game);
    // Activated only now that `game` is set, so the component is never on an active object without
    // it.
    progressObject.SetActive(true);

    auto& list = page.AddComponent<LevelListScreen>();
    list.id = kLevelsScreenId;
    list.showTransition = Swipe();
    list.hideTransition = Swipe();
    list.playScreenId = kGameScreenId;
    list.game = engine::Handle<GameManager>(game);
    list.progress = engine::Handle<LevelProgress>(progress);
    list.rowTemplate = engine::Handle<LevelRow>(AddRowTemplate(scene, config, page));
    list.listContainer = engine::Handle<engine::RectTransform>(content);
    list.listScrollRect = engine::Handle<engine::ScrollRect>(scroll);
    list.previewBalls = {config.ballDiameter, config.settings.startingBalls, config.settings.maxNumBalls};
    page.SetActive(true);
    // Registered after the id and the transitions are set. Without a screen manager the page is
    // built but not registered.
    if (ScreenManager* screens = ScreenManager::Instance()) screens->screens.emplace_back(list);

    // The handlers capture nothing and look the manager up at click time, so they hold no
    // reference that could outlive it, and a click without a manager does nothing.
    levels.OnClick().Add([] {
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kLevelsScreenId);
    });
    back.OnClick().Add([] {
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
    });
}

}  // namespace Tarnwick::Spindrop
