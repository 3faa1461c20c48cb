/*
 * Builds the daily maze object and its home page button, and links both to the main game. A tap on
 * the button asks DailyMaze to play and switches to the game page only if that succeeds, while
 * PLAY gets an extra listener that ends the daily. A label component refreshes the button's second
 * line each frame, and a one-shot component can start a chosen day. They all hold handles and
 * check them before use.
 */
#include "screens/DailyScreens.h"

#include <string>

#include "screens/AppScreens.h"
#include "screens/UiElements.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/DailyCompletePopup.h"
#include "game/DailyMaze.h"
#include "game/DailyStack.h"
#include "game/GameManager.h"
#include "ui/ScreenManager.h"

namespace Tarnwick::Spindrop {

namespace {

using engine::Color;
using engine::SceneObject;

/// Keeps the DAILY button's second line on the day and the streak of now (the day changes at
/// midnight UTC while the home page may be up).
class DailyButtonLabel : public engine::ComponentOf<DailyButtonLabel> {
public:
    engine::Handle<DailyMaze> daily;
    engine::Handle<engine::Text> line;

    void Update() override {
        DailyMaze* maze = daily.Get();
        engine::Text* text = line.Get();
        if (!maze || !text) return;
        const std::string streak = "STREAK " + std::to_string(maze->Streak());
        // With a streak of 4, the line shows the date and then STREAK 4; once today's maze is
        // completed, DONE takes the date's place.
        const std::string wanted = (maze->CompletedToday() ? std::string("DONE") : maze->Today().DayAndMonth()) + "    " + streak;
        // The string is rebuilt each frame, but the text is touched only when it differs.
        if (text->GetText() != wanted) text->SetText(wanted);
    }
};

/// Starts the daily once, at the first frame, when the game has started its own level.
class DailyAtStart : public engine::ComponentOf<DailyAtStart> {
public:
    engine::Handle<DailyMaze> daily;

    void Start() override {
        DailyMaze* maze = daily.Get();
        // If Play refuses, the current page stays up.
        if (!maze || !maze->Play()) return;
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kGameScreenId);
    }
};

}  // namespace

DailyMaze& AddDailyMaze(engine::Scene& scene, const GameConfig& config, Screen& home, GameManager& game) {
    SceneObject& o = scene.CreateObject("daily-maze");
    o.SetActive(false);  // its game and stack are set before it wakes
    auto& daily = o.AddComponent<DailyMaze>();
    daily.game = engine::Handle<GameManager>(game);
    const GeometrySettings geometry = config.settings;
    const BallSettings balls{config.ballDiameter, daily.balls, daily.balls};
    // Captures copies of the settings, so the function does not depend on config or these locals
    // still existing when a stack is made later.
    daily.stackFiles = [geometry, balls](CalendarDay day) { return MakeDailyStack(day, geometry, balls); };
    o.SetActive(true);

    const Color& ink = config.looks.hudColor;
    // Takes the fourth ball colour, or the first when the list has three or fewer. The list must
    // not be empty, as front() needs an element.
    const Color accent = config.looks.ballColors.size() > 3 ? config.looks.ballColors[3] : config.looks.ballColors.front();
    SceneObject& page = home.GetSceneObject();
    engine::Button& button = AddButton(scene, "daily-button", page, {0.5f, 0.36f}, {0, -380}, {520, 170}, accent, "", 0, ink);
    AddText(scene, "title", button.GetSceneObject(), {0.5f, 0.5f}, {0, 30}, {500, 80}, 64, engine::TextAnchor::MiddleCenter, ink)
        .SetText("DAILY");
    engine::Text& line =
        AddText(scene, "day-and-streak", button.GetSceneObject(), {0.5f, 0.5f}, {0, -40}, {460, 50}, 38, engine::TextAnchor::MiddleCenter, ink);
    auto& label = button.GetSceneObject().AddComponent<DailyButtonLabel>();
    label.daily = engine::Handle<DailyMaze>(daily);
    label.line = engine::Handle<engine::Text>(line);
    // Fills the line now, so the button does not wait for its first Update to show the day.
    label.Update();

    engine::Handle<DailyMaze> handle(daily);
    button.OnClick().Add([handle] {
        if (DailyMaze* maze = handle.Get(); maze && maze->Play())
            if (ScreenManager* screens = ScreenManager::Instance()) screens->Show(kGameScreenId);
    });
    // The home page must already have its "play-button" when this runs; otherwise no listener is
    // added and PLAY would not end a daily.
    if (SceneObject* play = page.Find("play-button"))
        if (auto* playButton = play->GetComponent<engine::Button>()) {
            engine::Handle<GameManager> controller(game);
            playButton->OnClick().Add([controller] {
                if (GameManager* g = controller.Get()) g->EndDaily();
            });
        }
    return daily;
}

void PlayDailyAtStart(engine::Scene& scene, DailyMaze& daily, CalendarDay day) {
    // Set before the starter object is made, so the day is in place by the time its Start calls
    // Play.
    daily.today = day;
    scene.CreateObject("daily-at-start").AddComponent<DailyAtStart>().daily = engine::Handle<DailyMaze>(daily);
}

}  // namespace Tarnwick::Spindrop
