/*
 * Builds the user interface in code: the home page, the game page, the first-run hint, the
 * settings popup and the manager that switches pages. The colours come mostly from config.looks,
 * and the parts reach each other through handles or through object names looked up with Find. The
 * two pages must exist before AddScreenManager lists them, and the game page before
 * AddFirstRunHint hangs the hint on it. Objects whose components need wiring are switched off
 * first, filled in and then switched on, so that nothing starts half set up. SetHomeMaze comes
 * after the levels are known, because it draws the active one.
 */
#include "screens/AppScreens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "screens/ConsentChoicesRow.h"
#include "screens/FirstRunHint.h"
#include "screens/FitInParent.h"
#include "screens/HomeScreenPause.h"
#include "screens/LevelToPlayLabel.h"
#include "screens/SwitchRow.h"
#include "screens/TurningPicture.h"
#include "screens/UiElements.h"
#include "ads/MobileAdsManager.h"
#include "audio/ButtonSound.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "geometry/LevelPreview.h"
#include "ui/ColorBackground.h"
#include "ui/OpenLinkButton.h"
#include "ui/ScreenBackButton.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsPopup.h"
#include "ui/ToggleSlider.h"
#include "ui/UILine.h"

#ifndef SPINDROP_VERSION
// A build that defines this must give a quoted string: it is appended to a std::string for the
// version line of the settings popup.
#define SPINDROP_VERSION "development build"
#endif

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr const char* kPrivacyUrl = "https://tarnwick.games/spindrop/privacy";
const Color kCard{0.16f, 0.18f, 0.24f, 1};
const Color kQuiet{0.32f, 0.35f, 0.44f, 1};
constexpr const char* kSwitchSoundId = "switch";

/// A full-screen page: stretched over its parent, sliding in and out sideways.
Screen& AddPage(engine::Scene& scene, const std::string& name, const std::string& id, SceneObject& canvas) {
    auto& rect = AddRect(scene, name, canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // With the anchors in opposite corners the size counts as a difference from the parent's, so
    // the zero size passed above makes the page exactly as large as the canvas.
    rect.SetAnchors({0, 0}, {1, 1});
    Screen& page = rect.GetSceneObject().AddComponent<Screen>();
    page.id = id;
    // Showing and hiding share one set of values, so the page that leaves and the page that enters
    // move with the same duration and easing.
    for (Screen::TransitionInfo* info : {&page.showTransition, &page.hideTransition}) {
        info->animate = true;
        info->animationType = Screen::TransitionInfo::Type::Swipe;
        info->animationDuration = 0.35f;
        info->animationStyle = UIAnimation::Style::EaseOut;
    }
    return page;
}

/// `amount` of the way from `from` to `to`, opaque.
Color Mix(const Color& from, const Color& to, float amount) {
    // Works per channel: from 0.2 to 0.6 with amount 0.35 gives 0.2 + 0.4 * 0.35 = 0.34. The
    // amount is not clamped, so callers keep it between 0 and 1, and the alphas of both inputs are
    // ignored.
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount, 1};
}

}  // namespace

// Makes the page with its two corner buttons and returns it, since AddFirstRunHint and
// AddScreenManager both need it. The maze itself is not part of this page.
Screen& AddGameScreen(engine::Scene& scene, const GameConfig& config, SceneObject& canvas) {
    Screen& page = AddPage(scene, "game-screen", kGameScreenId, canvas);
    page.adjustForBannerAd = true;

    // The way home for a player without a back key (a desktop window, a browser): a rounded
    // square like the settings button's, in the opposite corner, with a chevron on it.
    const Color& ink = config.looks.hudColor;
    engine::Button& back = AddButton(scene, "back-button", page.GetSceneObject(), {0, 1}, {36, -36}, {120, 120}, kQuiet.WithAlpha(0.7f), "", 0, ink);
    back.GetComponent<engine::Image>()->SetCornerRadius(30);
    auto& chevronRect = AddRect(scene, "chevron", back.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    UILine& chevron = chevronRect.GetSceneObject().AddComponent<UILine>();
    chevron.thickness = 7;
    chevron.lineRoundness = 6;
    // The line lies on top of the button; left out of pointer hits, it lets the tap through to the
    // button.
    chevron.raycastTarget = false;
    chevron.SetColor(ink);
    // Offsets from the button's centre. The middle point at x = -18 lies left of both ends at x =
    // 12, so the chevron points left.
    chevron.SetPoints({{12, 30}, {-18, 0}, {12, -30}});
    back.GetSceneObject().AddComponent<ScreenBackButton>().fadeDuration = 0.3f;

    // Beside it, the restart: the level again from its first maze, a circling arrow on it.
    engine::Button& restart =
        AddButton(scene, "restart-button", page.GetSceneObject(), {0, 1}, {176, -36}, {120, 120}, kQuiet.WithAlpha(0.7f), "", 0, ink);
    restart.GetComponent<engine::Image>()->SetCornerRadius(30);
    std::vector<engine::Vector2> arc;
    constexpr float kRadius = 30;
    // Sixteen points, from 60 degrees at (15, 26) counter-clockwise round to 360 degrees at (30,
    // 0). The missing 60 degrees leave the gap at the upper right that makes the circle read as an
    // arrow.
    for (int degrees = 60; degrees <= 360; degrees += 20) {
        const float r = static_cast<float>(degrees) * engine::kDegToRad;
        arc.push_back({kRadius * std::cos(r), kRadius * std::sin(r)});
    }
    // Two objects, because a UILine takes a single run of points. The head's tip at (30, 8) sits
    // just above the arc's end at (30, 0), pointing up, the way the arc is heading there.
    for (const auto& [name, points] : {std::pair{"arc", arc}, std::pair{"head", std::vector<engine::Vector2>{{18, -6}, {30, 8}, {42, -6}}}}) {
        auto& lineRect = AddRect(scene, name, restart.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        UILine& line = lineRect.GetSceneObject().AddComponent<UILine>();
        line.thickness = 7;
        line.lineRoundness = 6;
        line.raycastTarget = false;
        line.SetColor(ink);
        line.SetPoints(points);
    }
    // The game manager is looked up at the click, not now, so the page can be built before the
    // game exists; without one the click does nothing.
    restart.OnClick().Add([] {
        if (GameManager* game = GameManager::Instance()) game->RestartLevel();
    });
    return page;
}

// Builds the page from back to front: background, maze, texts, buttons. The config must hold at
// least one ball colour, as PLAY takes the first. The names "maze" and "play-button" are looked up
// again by SetHomeMaze and HomePlayButton, so a rename has to be made there too.
Screen& AddHomeScreen(engine::Scene& scene, const GameConfig& config, SceneObject& canvas) {
    const Color& ink = config.looks.hudColor;
    Screen& page = AddPage(scene, "home-screen", kHomeScreenId, canvas);
    SceneObject& p = page.GetSceneObject();

    // The background reaches past the safe area to the screen's edges.
    auto& backgroundRect = AddRect(scene, "background", p, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backgroundRect.SetAnchors({0, 0}, {1, 1});
    // Adds 600 to the parent's height and nothing to its width.
    backgroundRect.SetSizeDelta({0, 600});
    SceneObject& background = backgroundRect.GetSceneObject();
    background.SetActive(false);  // the palette is set before it starts
    background.AddComponent<engine::Image>().SetColor(config.looks.backgroundColor);
    auto& drift = background.AddComponent<Tessary::ColorBackground>();
    // Deep tints of the game's own colours: its background, its cup, and the cool ball colours
    // (a warm one over the dark blue turns brown or olive, and would fight the orange PLAY).
    const Color& ground = config.looks.backgroundColor;
    drift.colors = {ground, Mix(ground, config.looks.cylinderColor, 0.35f)};
    // A colour joins when its blue is above the weaker of red and green: {0.2, 0.5, 0.9} passes,
    // {0.9, 0.6, 0.2} does not, and neither does a grey with three equal channels. If none passes,
    // the two colours set above still give the background something to drift between.
    for (const Color& c : config.looks.ballColors)
        if (c.b > std::min(c.r, c.g)) drift.colors.push_back(Mix(ground, c, 0.22f));
    drift.startDelay = 1;
    drift.phaseDuration = 4;
    drift.stayDuration = 2;
    drift.animationCurve = engine::AnimationCurve::EaseInOut();
    background.SetActive(true);

    // The maze of the level to be played turns slowly behind the title (its picture comes with
    // the levels, SetHomeMaze).
    engine::Image& maze = AddImage(scene, "maze", p, {880, 880}, config.looks.wallColor.WithAlpha(0.13f), 0);
    maze.GetRectTransform().SetAnchors({0.5f, 0.7f}, {0.5f, 0.7f});
    maze.GetRectTransform().SetAnchoredPosition({0, -20});
    maze.GetSceneObject().AddComponent<TurningPicture>().degreesPerSecond = 5;
    // Hidden while it has no picture; SetHomeMaze switches it on. If that finds no valid level,
    // the page simply shows without a maze.
    maze.GetSceneObject().SetActive(false);

    AddText(scene, "title", p, {0.5f, 0.7f}, {0, 0}, {1000, 190}, 150, engine::TextAnchor::MiddleCenter, ink).SetText("SPINDROP");
    AddText(scene, "tagline", p, {0.5f, 0.7f}, {0, -130}, {1000, 70}, 44, engine::TextAnchor::MiddleCenter, ink.WithAlpha(0.8f))
        .SetText("Turn the maze. Drop the balls.");
    engine::Button& play = AddButton(scene, "play-button", p, {0.5f, 0.36f}, {0, 0}, {520, 170}, config.looks.ballColors.front(), "PLAY", 84, ink);
    // As with the restart button, the manager is looked up at the click: AddScreenManager needs
    // this page first, so there is no manager to capture yet.
    play.OnClick().Add([] {
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kGameScreenId);
    });
    // Under PLAY on the button, the level it goes on with.
    if (auto* label = play.GetSceneObject().Find("label")) label->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 16});
    AddText(scene, "level-to-play", play.GetSceneObject(), {0.5f, 0.5f}, {0, -52}, {500, 50}, 38, engine::TextAnchor::MiddleCenter,
            ink.WithAlpha(0.9f))
        .GetSceneObject()
        .AddComponent<LevelToPlayLabel>();
    AddSettingsButton(scene, p, {1, 1}, {-36, -36}, kQuiet.WithAlpha(0.85f), ink);
    return page;
}

namespace {
// Settings for a preview without balls: the starting count is zero and the rest keeps its
// defaults.
BallSettings NoBalls() {
    BallSettings none;
    none.startingBalls = 0;
    return none;
}
}  // namespace

// Draws the first maze of the active level into the image that AddHomeScreen left hidden. Each
// check that fails returns early and leaves the image as it was. A later call replaces the
// picture, so it can follow a change of the active level.
void SetHomeMaze(Screen& home, GameManager& game) {
    SceneObject* maze = home.GetSceneObject().Find("maze");
    auto* picture = maze ? maze->GetComponent<engine::Image>() : nullptr;
    const int index = game.activeLevelIndex();
    // The index is tested for being negative before it is cast to size_t, where -1 would turn into
    // a huge number. With no levels loaded, index 0 is refused too, as 0 >= 0.
    if (!picture || index < 0 || index >= static_cast<int>(game.levelInfos.size())) return;
    const auto& datas = game.levelInfos[static_cast<size_t>(index)].LevelDatas;
    if (datas.empty() || !datas.front() || !datas.front()->IsValid()) return;
    // The game manager itself serves as the geometry settings, so the outline is built from the
    // same values the game holds.
    const GeometrySettings& settings = game;
    // The walls alone, white on nothing: the image's colour tints them.
    const PreviewLook outline{{1, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 0}};
    auto texture = std::make_shared<engine::Texture>(
        DrawLevelPreview(BuildLevelObjectGeometry(*datas.front(), settings), settings, NoBalls(), 512, outline));
    texture->Apply();
    picture->texture = texture;
    // Switched on last, once the texture is in place, so the image never shows as a plain tinted
    // square.
    maze->SetActive(true);
}

// Builds the hint over the whole game page and hands its parts to FirstRunHint. The lines get
// their look here but no points.
void AddFirstRunHint(engine::Scene& scene, const GameConfig& config, Screen& gamePage, GameManager& game) {
    const Color ink = config.looks.hudColor.WithAlpha(0.9f);
    // The arrow in the palette's accent, so it stands out from the white walls it crosses.
    const Color arrow = (config.looks.ballColors.size() > 2 ? config.looks.ballColors[2] : config.looks.hudColor).WithAlpha(0.9f);
    auto& rect = AddRect(scene, "first-run-hint", gamePage.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.SetAnchors({0, 0}, {1, 1});
    SceneObject& hintObject = rect.GetSceneObject();
    hintObject.SetActive(false);
    // Keeps the order of the names below: lines[0] is the arc and lines[1] the head when the
    // handles are set. Reordering the names would swap the two.
    std::vector<UILine*> lines;
    for (const char* name : {"arrow-arc", "arrow-head"}) {
        auto& lineRect = AddRect(scene, name, hintObject, {0.5f, 0.5f}, {0, 0}, {0, 0});
        UILine& line = lineRect.GetSceneObject().AddComponent<UILine>();
        line.thickness = 11;
        line.lineRoundness = 8;
        line.raycastTarget = false;
        line.SetColor(arrow);
        lines.push_back(&line);
    }
    // Placed by the hint, from the centre.
    engine::Text& text = AddText(scene, "hint-text", hintObject, {0.5f, 0.5f}, {0, 0}, {1040, 140}, 46, engine::TextAnchor::MiddleCenter, ink);
    text.SetWrap(true);
    text.SetText("Drag around the centre to turn the maze");
    // The finger that draws the arrow: a soft white dot with a brighter core, on top of the arc.
    engine::Image& finger = AddImage(scene, "finger", hintObject, {120, 120}, config.looks.hudColor.WithAlpha(0.3f), 60);
    // A corner radius of half the side turns the square into a circle: 30 for this 60 wide core,
    // 60 for the 120 wide dot around it.
    AddImage(scene, "core", finger.GetSceneObject(), {60, 60}, config.looks.hudColor, 30);
    // The group's alpha covers the dot and its core together, so one value fades both; at 0 the
    // finger starts out invisible.
    finger.GetSceneObject().AddComponent<engine::CanvasGroup>().alpha = 0;
    auto& hint = hintObject.AddComponent<FirstRunHint>();
    hint.finger = engine::Handle<engine::Image>(finger);
    hint.game = engine::Handle<GameManager>(game);
    hint.arc = engine::Handle<UILine>(*lines[0]);
    hint.head = engine::Handle<UILine>(*lines[1]);
    hint.text = engine::Handle<engine::RectTransform>(text.GetRectTransform());
    // FirstRunHint starts from here, so its handles have to be set above this line.
    hintObject.SetActive(true);
}

// Takes both finished pages and puts the page switching and the pause for the home page on one
// object, so that the two wake together.
void AddScreenManager(engine::Scene& scene, Screen& home, Screen& gamePage, GameManager& game) {
    SceneObject& o = scene.CreateObject("screen-manager");
    o.SetActive(false);  // the page list is in place before the manager wakes
    auto& screens = o.AddComponent<ScreenManager>();
    // Must equal the id AddPage stored in the home page: HomePlayButton, for one, finds the page
    // by comparing the two.
    screens.homeScreenId = kHomeScreenId;
    screens.screens = {engine::Handle<Screen>(home), engine::Handle<Screen>(gamePage)};
    auto& pause = o.AddComponent<HomeScreenPause>();
    pause.game = engine::Handle<GameManager>(game);
    pause.gameScreenId = kGameScreenId;
    o.SetActive(true);
}

namespace {

/// One switch row of the settings card: the name on the left, the switch on the right.
ToggleSlider& AddSwitchRow(engine::Scene& scene, const GameConfig& config, SceneObject& card, const std::string& name,
                           const std::string& label, float y) {
    const Color& ink = config.looks.hudColor;
    AddText(scene, name + "-label", card, {0, 1}, {70, y}, {420, 110}, 60, engine::TextAnchor::MiddleLeft, ink).SetText(label);
    // Anchored to the card's right edge and 70 in from it, mirroring the label's 70 from the left.
    auto& trackRect = AddRect(scene, name + "-toggle", card, {1, 1}, {-70, y}, {220, 100});
    SceneObject& track = trackRect.GetSceneObject();
    track.SetActive(false);  // wired before it starts
    auto& trackImage = track.AddComponent<engine::Image>();
    trackImage.SetColor({0.09f, 0.10f, 0.14f, 1});
    trackImage.SetCornerRadius(50);
    trackImage.raycastTarget = false;  // the row above takes the pointer
    // The two words share the 220 wide track: ON is centred 50 left of the middle, OFF 50 right of
    // it.
    engine::Text& on = AddText(scene, "on", track, {0.5f, 0.5f}, {-50, 0}, {110, 100}, 34, engine::TextAnchor::MiddleCenter, ink);
    on.SetText("ON");
    engine::Text& off = AddText(scene, "off", track, {0.5f, 0.5f}, {50, 0}, {110, 100}, 34, engine::TextAnchor::MiddleCenter, ink);
    off.SetText("OFF");
    // The knob runs over the inner part of the track, so it stays inside the rounded ends.
    auto& slideArea = AddRect(scene, "slide-area", track, {0.5f, 0.5f}, {0, 0}, {120, 100});
    // A circle of radius 42. With its centre at an end of the slide area, 60 from the middle, its
    // edge reaches 102, which is 8 short of the track's end at 110; above and below, 84 in a
    // height of 100 leaves the same 8.
    engine::Image& knob = AddImage(scene, "knob", slideArea.GetSceneObject(), {84, 84}, ink, 42);
    auto& toggle = track.AddComponent<ToggleSlider>();
    toggle.handle = engine::Handle<engine::RectTransform>(knob.GetRectTransform());
    toggle.handleSlideArea = engine::Handle<engine::RectTransform>(slideArea);
    toggle.handleAnimSpeed = 0.15f;
    toggle.handleFollowsMouse = true;
    toggle.handleColorGraphic = engine::Handle<engine::Graphic>(knob);
    // Takes the fourth ball colour when the palette has that many, else the ink, so a short
    // palette still gives a valid colour.
    toggle.handleOnColor = config.looks.ballColors.size() > 3 ? config.looks.ballColors[3] : ink;
    toggle.handleOffColor = kQuiet;
    toggle.onText = engine::Handle<engine::Text>(on);
    toggle.offText = engine::Handle<engine::Text>(off);
    track.SetActive(true);

    // Over the label and the track, so that the whole row takes taps and drags.
    auto& rowRect = AddRect(scene, name + "-row", card, {0.5f, 1}, {0, y + 10}, {740, 130});
    SceneObject& row = rowRect.GetSceneObject();
    row.SetActive(false);  // wired before it starts
    // The pointer is taken by this child stretched over the row, while the row object itself
    // carries the SwitchRow that connects it to the toggle.
    auto& tapRect = AddRect(scene, "tap-area", row, {0.5f, 0.5f}, {0, 0}, {0, 0});
    tapRect.SetAnchors({0, 0}, {1, 1});
    auto& tapLook = tapRect.GetSceneObject().AddComponent<engine::Image>();
    // Alpha 0 keeps the image unseen, yet the button still has a graphic for the pointer to hit.
    tapLook.SetColor({1, 1, 1, 0});
    auto& tap = tapRect.GetSceneObject().AddComponent<engine::Button>();
    tap.targetGraphic = engine::Handle<engine::Graphic>(tapLook);
    auto& tapSound = tapRect.GetSceneObject().AddComponent<ButtonSound>();
    tapSound.soundId = kSwitchSoundId;
    auto& switchRow = row.AddComponent<SwitchRow>();
    switchRow.toggle = engine::Handle<ToggleSlider>(toggle);
    switchRow.tap = engine::Handle<engine::Button>(tap);
    switchRow.tapSound = engine::Handle<ButtonSound>(tapSound);
    // The track was switched on earlier, so the toggle is already active when SwitchRow wakes.
    row.SetActive(true);
    return toggle;
}

}  // namespace

// Builds the popup and returns it still switched off; nothing in here shows it. The backdrop fills
// the canvas on the popup object itself, and the card with its contents lies in a panel below it.
Tessary::SettingsPopup& AddSettingsPopup(engine::Scene& scene, const GameConfig& config, SceneObject& canvas) {
    const Color& ink = config.looks.hudColor;
    auto& root = AddRect(scene, "settings-popup", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root.SetAnchors({0, 0}, {1, 1});
    SceneObject& popupObject = root.GetSceneObject();
    popupObject.SetActive(false);
    popupObject.AddComponent<engine::Image>().SetColor(kPopupBackdrop);  // takes the pointer from what is below

    // Sizing and animation are kept on separate objects: FitInParent sits on this one, and the
    // popup's zoom works on the panel inside it.
    auto& fit = AddRect(scene, "fit", popupObject, {0.5f, 0.5f}, {0, 0}, {840, 1120});
    fit.GetSceneObject().AddComponent<FitInParent>();
    auto& panel = AddRect(scene, "panel", fit.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {840, 1120});
    panel.SetAnchors({0, 0}, {1, 1});
    // Needed after the anchors change: the 840 by 1120 given above would now count as extra,
    // making the panel 840 + 840 = 1680 wide.
    panel.SetSizeDelta({0, 0});
    auto& card = panel.GetSceneObject().AddComponent<engine::Image>();
    card.SetColor(kCard);
    card.SetCornerRadius(56);
    SceneObject& p = panel.GetSceneObject();
    AddText(scene, "title", p, {0.5f, 1}, {0, -70}, {760, 110}, 76, engine::TextAnchor::MiddleCenter, config.looks.ballColors.front())
        .SetText("SETTINGS");
    // The rows are 150 apart and their tap areas 130 high, so 20 stay free between them and a tap
    // cannot land on both.
    ToggleSlider& music = AddSwitchRow(scene, config, p, "music", "Music", -230);
    ToggleSlider& sound = AddSwitchRow(scene, config, p, "sound", "Sound", -380);

    // Where the player was asked about ads and their data, the answer can be changed here.
    constexpr float kChoicesRowHeight = 130;
    // Made without a text of its own, because the label added next is aligned left, with the
    // chevron at the right end.
    engine::Button& choices = AddButton(scene, "privacy-choices", p, {0.5f, 1}, {0, -510}, {700, 110}, kQuiet, "", 0, ink);
    AddText(scene, "label", choices.GetSceneObject(), {0, 0.5f}, {50, 0}, {520, 110}, 50, engine::TextAnchor::MiddleLeft, ink)
        .SetText("Privacy choices");
    auto& chevronRect = AddRect(scene, "chevron", choices.GetSceneObject(), {1, 0.5f}, {-60, 0}, {0, 0});
    UILine& chevron = chevronRect.GetSceneObject().AddComponent<UILine>();
    chevron.thickness = 6;
    chevron.lineRoundness = 5;
    chevron.raycastTarget = false;
    chevron.SetColor(ink);
    chevron.SetPoints({{-10, 22}, {12, 0}, {-10, -22}});
    // Without an ads manager there are no choices to show, and the click does nothing.
    choices.OnClick().Add([] {
        if (MobileAdsManager* ads = MobileAdsManager::Existing()) ads->ShowConsentChoices();
    });

    // The choices row's height is part of this position: -530 - 130 = -660. The version line below
    // is placed the same way, at -760.
    engine::Button& privacy = AddButton(scene, "privacy-link", p, {0.5f, 1}, {0, -530 - kChoicesRowHeight}, {420, 90}, kCard, "privacy", 46,
                                        config.looks.ballColors.size() > 1 ? config.looks.ballColors[1] : ink);
    privacy.GetSceneObject().AddComponent<OpenLinkButton>().url = kPrivacyUrl;
    engine::Text& version = AddText(scene, "version", p, {0.5f, 1}, {0, -630 - kChoicesRowHeight}, {760, 70}, 36,
                                    engine::TextAnchor::MiddleCenter, ink.WithAlpha(0.55f));
    version.SetText(std::string("Spindrop ") + SPINDROP_VERSION);
    // Sits on the popup object rather than on the row, so that switching the row off does not
    // switch this component off with it.
    auto& choicesRow = popupObject.AddComponent<ConsentChoicesRow>();
    choicesRow.row = engine::Handle<SceneObject>(choices.GetSceneObject());
    choicesRow.below = {engine::Handle<engine::RectTransform>(privacy.GetComponent<engine::RectTransform>()),
                        engine::Handle<engine::RectTransform>(version.GetRectTransform())};
    // The same constant that moved the link and the version line down, so a change of the row's
    // height stays in step with their places.
    choicesRow.height = kChoicesRowHeight;

    engine::Button& done = AddButton(scene, "done-button", p, {0.5f, 0}, {0, 80}, {420, 140}, config.looks.ballColors.front(), "DONE", 60, ink);

    auto& popup = popupObject.AddComponent<Tessary::SettingsPopup>();
    popup.animType = Popup::AnimType::Zoom;
    popup.animDuration = 0.3f;
    // The panel alone is animated; the backdrop is on the popup object, outside it, and does not
    // zoom.
    popup.animContainer = engine::Handle<engine::RectTransform>(panel);
    popup.musicToggle = engine::Handle<ToggleSlider>(music);
    popup.soundToggle = engine::Handle<ToggleSlider>(sound);
    // The click handler outlives this function and may outlive the popup. It holds a handle
    // instead of a reference, and Get gives null once the popup is gone, so a late click does
    // nothing.
    engine::Handle<Tessary::SettingsPopup> handle(popup);
    done.OnClick().Add([handle] {
        if (Tessary::SettingsPopup* shown = handle.Get()) shown->Hide(false);
    });
    return popup;
}

// Finds the centre of PLAY in screen pixels while the home page is the current one. In every other
// case it returns false and leaves `pixels` untouched, so callers must check the result before
// using it.
bool HomePlayButton(engine::Vector2& pixels) {
    // Asked first, because the next line dereferences the instance without a check.
    if (!ScreenManager::Exists()) return false;
    ScreenManager& screens = *ScreenManager::Instance();
    if (screens.CurrentScreenId() != screens.HomeScreenId()) return false;
    for (const auto& page : screens.screens) {
        // An empty handle is skipped before its id is read. The first page with the home id
        // decides: if its button or rect is missing, the answer is false and no further page is
        // tried.
        if (!page || page->Id() != screens.HomeScreenId()) continue;
        SceneObject* button = page->GetSceneObject().Find("play-button");
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return false;
        // The centre is in the button's own coordinates, so it is converted through its transform,
        // which takes in the button's place on the page and the canvas scale.
        pixels = rect->LocalPointToScreenPoint(rect->Rect().Center(), nullptr);
        return true;
    }
    return false;
}

}  // namespace Tarnwick::Spindrop
